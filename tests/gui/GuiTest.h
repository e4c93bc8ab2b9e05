#pragma once
// What the GUI tests share: the windows exist as start-up created them (see gui_main.cpp),
// error messages are captured instead of shown, and a few helpers drive the windows the
// way a user does.

#include "forms/ErrorBox.h"
#include "forms/Unit1.h"
#include "platform/NumberText.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Lets failures print texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace guitest {

// What start-up left behind, recorded before any test ran.
struct StartState {
    QString edit1;
    QString edit2;
    int comboIndex = 0;
    bool form1Visible = false;
    std::vector<bool> dialogsVisible;
    QString aboutVersionLabel;
};
const StartState& StartUp();

// Collects the error box's caption and text for as long as it lives.
class ErrorCapture {
  public:
    ErrorCapture();
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    QStringList captions;
    QStringList messages;
    // The one message shown since the last Clear(), or "" when there was none.
    QString Only() const { return messages.size() == 1 ? messages.front() : QString(); }
    void Clear() {
        captions.clear();
        messages.clear();
    }

  private:
    forms::ErrorSink previous_;
};

// Sets the regional decimal separator for the scope.
class Separator {
  public:
    explicit Separator(std::string_view separator) : previous_(platform::DecimalSeparator()) {
        platform::SetDecimalSeparator(separator);
    }
    ~Separator() { platform::SetDecimalSeparator(previous_); }
    Separator(const Separator&) = delete;
    Separator& operator=(const Separator&) = delete;

  private:
    std::string previous_;
};

// Chooses a body in the main window's list as the user does (the list reports it as
// activated, also when it was chosen already).
void ChooseBody(const QString& name);

// The texts of all edit boxes of a window, by name.
std::map<QString, QString> BoxTexts(const QWidget* window);

// Texts of the boxes in order.
QStringList Texts(const std::vector<QLineEdit*>& boxes);
void SetTexts(const std::vector<QLineEdit*>& boxes, const QStringList& texts);

// The conversion error's message as the box shows it.
QString ConversionMessage(const QString& text);

} // namespace guitest
