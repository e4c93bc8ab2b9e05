#pragma once
// The area of a quadrangle between two parallels and two meridians, in km².

#include "forms/WindowKit.h"
#include "ui_Unit3_plocha.h"

class TForm3 : public forms::TaskDialog, public Ui::TForm3 {
  public:
    TForm3();

    void Button2Click();
    void Button1Click();
};

extern TForm3* Form3;
