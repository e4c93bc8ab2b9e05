#include "forms/ErrorBox.h"

#include "platform/Errors.h"
#include "tasks/tasks.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTableWidget>

#include <exception>

namespace forms {

namespace {

ErrorSink& Sink() {
    static ErrorSink sink;
    return sink;
}

} // namespace

QString ErrorBoxText(const QString& message) {
    // Taken as code points, so a character outside the BMP counts as one character.
    const QList<uint> codes = message.toUcs4();
    if (!codes.isEmpty() && tasks::TakesFullStop(static_cast<char32_t>(codes.back())))
        return message + QLatin1Char('.');
    return message;
}

std::unique_ptr<QMessageBox> MakeErrorBox(const QString& message, QWidget* parent) {
    // The caption is the application's name, which Qt takes from the program file.
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::Critical, QCoreApplication::applicationName(),
                                      ErrorBoxText(message), QMessageBox::Ok, parent);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

ErrorSink SetErrorSink(ErrorSink sink) {
    ErrorSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

void ShowErrorMessage(const QString& message) {
    const QPointer<QLineEdit> faulty = TakeFaultyBox();
    const FaultyCell cell = TakeFaultyCell();
    const QPointer<QTableWidget> table = cell.table;
    if (Sink()) {
        Sink()(QCoreApplication::applicationName(), ErrorBoxText(message));
    } else {
        const auto box = MakeErrorBox(message, QApplication::activeWindow());
        box->exec();
    }
    if (faulty) {
        // Should the window not be active yet, the box is its focus child and gets the
        // focus when the window is activated again, keeping its selection.
        faulty->setFocus(Qt::OtherFocusReason);
        faulty->selectAll();
    }
    if (table) {
        // The cell at fault opens for editing, its text selected, as a box would be.
        table->setFocus(Qt::OtherFocusReason);
        table->setCurrentCell(cell.row, cell.column);
        if (QTableWidgetItem* item = table->item(cell.row, cell.column))
            table->editItem(item);
    }
}

void HandleCurrentException() noexcept {
    try {
        try {
            throw;
        } catch (const platform::Aborted&) {
            // The user stopped the computation; there is nothing to report.
        } catch (const std::exception& error) {
            ShowErrorMessage(QString::fromUtf8(error.what()));
        } catch (...) {
            ShowErrorMessage(QString::fromUtf8(platform::messages::kUnknownError));
        }
    } catch (...) {
        // Showing the box failed (out of memory); the program carries on regardless.
    }
}

} // namespace forms
