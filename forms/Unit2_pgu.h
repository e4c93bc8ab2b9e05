#pragma once
// The direct geodetic problem: start point, azimuth and distance in, end point and end
// azimuth out.

#include "forms/WindowKit.h"
#include "ui_Unit2_pgu.h"

class TForm2 : public forms::TaskDialog, public Ui::TForm2 {
  public:
    TForm2();

    void Button2Click();
    void Button1Click();
};

extern TForm2* Form2;
