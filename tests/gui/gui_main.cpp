// Runs the GUI tests with the windows created exactly as the program's start-up creates
// them; all tests share those ten windows, as the program's handlers do.

#include "GuiTest.h"

#include "forms/Startup.h"
#include "forms/Unit10_geodetiky.h"
#include "forms/Unit2_pgu.h"
#include "forms/Unit3_plocha.h"
#include "forms/Unit4_rovnik.h"
#include "forms/Unit5_oprogramu.h"
#include "forms/Unit6_prevod.h"
#include "forms/Unit7_dgu.h"
#include "forms/Unit8_rovina.h"
#include "forms/Unit9_mnohouhelnik.h"

#include <QApplication>
#include <QTemporaryDir>

namespace guitest {

namespace {
// Filled once by main, after the windows are created and before the first test runs, so tests can
// still read the start-up values after others have changed the windows.
StartState startState;
}

const StartState& StartUp() {
    return startState;
}

// The sink captures this object's address, so the capture has to stay where it was built for as
// long as the sink is installed.
ErrorCapture::ErrorCapture() {
    previous_ = forms::SetErrorSink([this](const QString& caption, const QString& text) {
        captions.push_back(caption);
        messages.push_back(text);
    });
}

// Puts back the sink found at construction, even if the test has set another since; nested
// captures must therefore end in reverse order.
ErrorCapture::~ErrorCapture() {
    forms::SetErrorSink(std::move(previous_));
}

// Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted by hand.
// An unknown name fails the test but returns only from this function; the caller goes on.
void ChooseBody(const QString& name) {
    const int index = Form1->ComboBox1->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    Form1->ComboBox1->setCurrentIndex(index);
    emit Form1->ComboBox1->activated(index);
}

std::map<QString, QString> BoxTexts(const QWidget* window) {
    std::map<QString, QString> texts;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>())
        texts[box->objectName()] = box->text();
    return texts;
}

QStringList Texts(const std::vector<QLineEdit*>& boxes) {
    QStringList texts;
    for (const QLineEdit* box : boxes)
        texts.push_back(box->text());
    return texts;
}

// A list shorter than the boxes clears the rest, since value() gives an empty string past the end:
// three boxes with {"1"} become "1", "", "".
void SetTexts(const std::vector<QLineEdit*>& boxes, const QStringList& texts) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(texts.value(static_cast<qsizetype>(i)));
}

QString ConversionMessage(const QString& text) {
    return QStringLiteral("'%1' is not a valid floating point value.").arg(text);
}

} // namespace guitest

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    // The windows' remembered choices (QSettings) of this run only: a user's never reach a
    // test, and a test's never the next run.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    forms::ChoosePlatform();
    QApplication application(argc, argv);
    forms::InitializeApplication();
    forms::CreateForms();

    guitest::startState = {Form1->Edit1->text(),
                           Form1->Edit2->text(),
                           Form1->ComboBox1->currentIndex(),
                           Form1->isVisible(),
                           {Form2->isVisible(), Form3->isVisible(), Form4->isVisible(),
                            Form5->isVisible(), Form6->isVisible(), Form7->isVisible(),
                            Form8->isVisible(), Form9->isVisible(), Form10->isVisible()},
                           Form5->Label3->text()};

    const int result = RUN_ALL_TESTS();
    // The windows are widgets, so they must go while the QApplication still exists.
    forms::DestroyForms();
    return result;
}
