#pragma once
// The area of a geodesic polygon: its vertices in a table (typed, pasted or read from a
// file), its area, perimeter and number of vertices out.

#include "forms/WindowKit.h"
#include "ui_Unit9_mnohouhelnik.h"

class QComboBox;

class TForm9 : public forms::TaskDialog, public Ui::TForm9 {
  public:
    TForm9();

    void setVisible(bool visible) override;

    void Button2Click(); // Výpočet
    void Button1Click(); // Zavřít
    void Button3Click(); // Přidat: a row at the end
    void Button4Click(); // Vložit řádek: an empty row above the current one
    void Button5Click(); // Odebrat: the selected rows
    void Button6Click(); // Načíst…: the first polygon of a file
    void Button7Click(); // Vložit ze schránky: the clipboard's vertices, as Ctrl+V

    // Vertices as text (a file's, the clipboard's): each vertex line becomes a row from
    // `row` on, through the same reading of lines and fields as zorvan-cli's. Stops at the
    // blank line after the first polygon; returns whether more text followed it.
    bool InsertVertexText(int row, std::string_view text);

    // Reads a file's first polygon into the table in place of its rows.
    void LoadFile(const QString& path);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The result boxes, the crossing note and the map: what a computation showed.
    void ClearResults();
    void PasteVertices();
    void InsertRow(int row, const QString& phi = {}, const QString& lambda = {});
    QComboBox* notation_ = nullptr; // the angle notation (forms::NotationChoice)
};

extern TForm9* Form9;
