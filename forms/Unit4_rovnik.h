#pragma once
// Where a geodesic meets a parallel or a meridian, and its northernmost point.

#include "forms/WindowKit.h"
#include "ui_Unit4_rovnik.h"

namespace geodesy {
struct EllipsoidRecord;
}

class TForm4 : public forms::TaskDialog, public Ui::TForm4 {
  public:
    TForm4();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

  private:
    // Writes the point found, its azimuth and the distance, in that order.
    void ShowResult(geodesy::EllipsoidRecord& record);
};

extern TForm4* Form4;
