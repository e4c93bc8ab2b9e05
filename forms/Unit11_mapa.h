#pragma once
// A task window's map: its last result on the globe or the world map, to look round and
// to save as a picture. It belongs to its task window: opened by its "Mapa" button,
// redrawn after each of its computations, closed with it.

#include "forms/MapDrawing.h"
#include "ui_Unit11_mapa.h"

#include <QWidget>

class TForm11 : public QWidget, public Ui::TForm11 {
  public:
    explicit TForm11(QWidget* taskWindow);

    // A new result; the view fits it whole.
    void ShowResult(forms::MapContent content);

    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    // Writes the current view as a PNG or, for a name ending in .svg, an SVG. Throws the
    // program's error with the file's name when it cannot be written.
    void SavePicture(const QString& path);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
