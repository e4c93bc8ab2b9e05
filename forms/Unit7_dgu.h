#pragma once
// The inverse geodetic problem: two points in, the azimuths at both ends and the length of
// the geodesic between them out.

#include "forms/WindowKit.h"
#include "ui_Unit7_dgu.h"

class QComboBox;

class TForm7 : public forms::TaskDialog, public Ui::TForm7 {
  public:
    TForm7();

    void Button2Click();
    void Button1Click();

  private:
    QComboBox* notation_ = nullptr; // the angle notation (forms::NotationChoice)
};

extern TForm7* Form7;
