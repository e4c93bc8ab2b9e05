#pragma once
// The application's default handler: every error raised in a window's handler ends up
// here and is shown in one critical message box, after which the program carries on.
// No exception is allowed to cross Qt's event loop, so every handler is connected
// through ConnectHandler (or runs inside RunHandler).

#include "forms/BoxText.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QMessageBox;

namespace forms {

// The message as the box shows it: with a full stop appended by tasks::TakesFullStop,
// the rule the command-line program's messages follow too.
QString ErrorBoxText(const QString& message);

// The box itself, not yet shown: caption = the application's name, a critical icon, OK.
std::unique_ptr<QMessageBox> MakeErrorBox(const QString& message, QWidget* parent = nullptr);

// Receives what the box would show instead of showing it (the GUI tests use this).
// Returns the sink that was in place; an empty sink restores the real box.
using ErrorSink = std::function<void(const QString& caption, const QString& text)>;
ErrorSink SetErrorSink(ErrorSink sink);

// Shows a message in the error box (or hands it to the sink). Once the box is dismissed,
// the box whose text caused the error (forms::TakeFaultyBox) gets the focus with its text
// selected, so the user can retype it at once (a table's cell at fault opens for editing);
// with no box at fault the focus stays.
void ShowErrorMessage(const QString& message);

// Reports the exception in flight; call it from a catch block only. A computation the
// user cancelled (platform::Aborted) shows nothing.
void HandleCurrentException() noexcept;

// Runs a handler; whatever it throws goes to the default handler.
template <typename Handler> void RunHandler(Handler&& handler) noexcept {
    ForgetFaultyBox(); // a box at fault in an earlier handler is not this one's
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        HandleCurrentException();
    }
}

// Connects a signal to a handler that takes no arguments, guarded by RunHandler.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection ConnectHandler(Sender* sender, Signal signal, QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context,
                            [handler = std::move(handler)]() { RunHandler(handler); });
}

} // namespace forms
