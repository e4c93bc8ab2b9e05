#pragma once
// Geodetic coordinates (φ, λ, H) to geocentric Cartesian (X, Y, Z) and back, with the
// radii of curvature at the latitude.

#include "forms/WindowKit.h"
#include "ui_Unit6_prevod.h"

class TForm6 : public forms::TaskDialog, public Ui::TForm6 {
  public:
    TForm6();

    void Button2Click();
    void Button1Click();
    void Button3Click();
};

extern TForm6* Form6;
