#pragma once
// The crossing of two geodesics: each given by a point and its azimuth there; out come the
// crossing nearest the first point, the distances to it along each and the azimuths there.

#include "forms/WindowKit.h"
#include "ui_Unit10_geodetiky.h"

class QComboBox;

class TForm10 : public forms::TaskDialog, public Ui::TForm10 {
  public:
    TForm10();

    void setVisible(bool visible) override;

    void Button2Click();
    void Button1Click();

  private:
    QComboBox* notation_ = nullptr; // the angle notation (forms::NotationChoice)
};

extern TForm10* Form10;
