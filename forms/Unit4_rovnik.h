#pragma once
// Where a geodesic meets a parallel or a meridian, and its northernmost point.

#include "forms/WindowKit.h"
#include "ui_Unit4_rovnik.h"

class TForm4 : public forms::TaskDialog, public Ui::TForm4 {
  public:
    TForm4();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
};

extern TForm4* Form4;
