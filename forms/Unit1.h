#pragma once
// The main window: the choice of reference body, its axes a and b, and the buttons that
// open the task windows and the About window.

#include "ui_Unit1.h"

#include <QWidget>

class TForm1 : public QWidget, public Ui::TForm1 {
  public:
    TForm1();

    void setVisible(bool visible) override;

    void Button4Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void ComboBox1Change();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
};

extern TForm1* Form1;
