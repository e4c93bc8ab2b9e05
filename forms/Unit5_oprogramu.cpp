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
    Label4->setFont(forms::NameFont());
    forms::FitLabelsToText(this);
    // OK is both the default (Enter) and the cancel button (Esc).
    SetCancelButton(Button1);
    forms::SetUpButtonKeys(this, Button1);

    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    forms::RunHandler([this] { FormCreate(); });
}

void TForm5::Button1Click() {
    close();
}

void TForm5::FormCreate() {
    if (const std::optional<QString> version =
            ReadFileVersion(QCoreApplication::applicationFilePath())) {
        Label3->setText(QStringLiteral("Verze  ") + *version);
        forms::FitLabelsToText(this);
    }
}

std::optional<QString> TForm5::ReadFileVersion(const QString& path) {
    const std::string file = path.toStdString();
    const std::uint32_t size = platform::FileVersionInfoSize(file);
    if (size == 0)
        return std::nullopt;
    // One byte more than asked for, left zero, so the text always ends within the buffer.
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
    if (!platform::GetFileVersionInfo(file, size, buffer.data()))
        return std::nullopt;
    const char* value = nullptr;
    std::uint32_t length = 0;
    if (!platform::VerQueryValue(buffer.data(), size, "\\StringFileInfo\\040504E2\\FileVersion",
                                 &value, &length) ||
        value == nullptr)
        return std::nullopt;
    return QString::fromUtf8(value);
}
