#pragma once
// Plane coordinates: φ, λ to S-JTSK's Y, X (on Bessel's ellipsoid, or from ETRS89) or to a
// UTM zone's E, N on the main window's body, and back, each with the meridian convergence
// and the scale factor at the point.

#include "forms/WindowKit.h"
#include "ui_Unit8_rovina.h"

class TForm8 : public forms::TaskDialog, public Ui::TForm8 {
  public:
    TForm8();

    void setVisible(bool visible) override;

    void Button2Click();
    void Button3Click();
    void Button1Click();
    void ComboBox1Change();

  private:
    bool Utm() const;
};

extern TForm8* Form8;
