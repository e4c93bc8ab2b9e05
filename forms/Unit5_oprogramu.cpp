/*
 * Fills the About window, whose version text is read from the program's own executable once, while
 * the window is being constructed.
 */
#include "forms/Unit5_oprogramu.h"

#include "forms/ErrorBox.h"
#include "platform/VersionInfo.h"

#include <QCoreApplication>

#include <string>
#include <vector>

TForm5* Form5 = nullptr;

TForm5::TForm5() {
    setupUi(this);
    forms::FinishLayout(this);
    // The name's font changes the label's size, so the labels are fitted after it is set.
    Label4->setFont(forms::NameFont());
    forms::FitLabelsToText(this);
    // OK is both the default (Enter) and the cancel button (Esc).
    SetCancelButton(Button1);
    forms::SetUpButtonKeys(this);

    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    forms::RunHandler([this] { FormCreate(); });
}

void TForm5::Button1Click() {
    close();
}

void TForm5::FormCreate() {
    // Without a version the label keeps the text from the layout.
    if (const std::optional<QString> version =
            ReadFileVersion(QCoreApplication::applicationFilePath())) {
        Label3->setText(QStringLiteral("Verze  ") + *version);
        // The new text may need another width than the one fitted in the constructor.
        forms::FitLabelsToText(this);
    }
}

std::optional<QString> TForm5::ReadFileVersion(const QString& path) {
    const std::optional<std::string> version = platform::ReadFileVersion(path.toStdString());
    if (!version)
        return std::nullopt;
    return QString::fromStdString(*version);
}
