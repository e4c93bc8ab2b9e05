#pragma once
// The area of a geodesic polygon: its vertices in a table (typed, pasted or read from a
// file), its area, perimeter and number of vertices out.

#include "forms/WindowKit.h"
#include "ui_Unit9_mnohouhelnik.h"

class TForm9 : public forms::TaskDialog, public Ui::TForm9 {
  public:
    TForm9();

    void Button2Click();
    void Button1Click();
};

extern TForm9* Form9;
