#pragma once
// The About window: the program's name, what it is for, a notice and the file version
// read from the program's own version resource when the window is created.

#include "forms/WindowKit.h"
#include "ui_Unit5_oprogramu.h"

#include <QString>

#include <optional>

class TForm5 : public forms::TaskDialog, public Ui::TForm5 {
  public:
    TForm5();

    void Button1Click();
    void FormCreate();

    // The "FileVersion" of the Czech (code page 1250) string table in the version
    // resource of the file at `path`; nothing when the file has none.
    static std::optional<QString> ReadFileVersion(const QString& path);
};

extern TForm5* Form5;
