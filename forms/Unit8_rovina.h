#pragma once
// Plane coordinates: φ, λ to S-JTSK's Y, X (on Bessel's ellipsoid, or from ETRS89 φ, λ, h
// with the normal height H, as ČÚZK computes them; or S-JTSK/05) or to a
// UTM zone's E, N on the main window's body, and back, each with the meridian convergence
// and the scale factor at the point.

#include "forms/WindowKit.h"
#include "tasks/tasks.h"
#include "ui_Unit8_rovina.h"

#include <initializer_list>
#include <vector>

class QComboBox;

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
    // The labels, notes and enabled boxes of the chosen system, and the body it is on.
    void ShowSystem();
    void PlaceBodyLabel();
    void FitTexts();
    // Which transformation gave the result shown, and its accuracy.
    void ShowUsed(int system);
    // The boxes the last computation wrote: a result answers its system, zone and path
    // only, so a change of any of them clears it (the typed side stays).
    void ClearResults();
    void Show(const tasks::Results& results, std::vector<QLineEdit*> boxes);
    void ClearBefore(std::initializer_list<QLineEdit*> reads,
                     std::initializer_list<QLineEdit*> writes);
    std::vector<QLineEdit*> results_;
    QRect bodyPlace_;               // the body label's place in the layout: one line
    QComboBox* notation_ = nullptr; // the angle notation (forms::NotationChoice)
};

extern TForm8* Form8;
