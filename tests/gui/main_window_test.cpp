// The main window: choosing a body fills a and b in the regional notation; its buttons
// open the task windows modally; "Zavřít" closes it.

#include "GuiTest.h"

#include "forms/Unit10_geodetiky.h"
#include "forms/Unit2_pgu.h"
#include "forms/Unit3_plocha.h"
#include "forms/Unit4_rovnik.h"
#include "forms/Unit5_oprogramu.h"
#include "forms/Unit6_prevod.h"
#include "forms/Unit7_dgu.h"
#include "forms/Unit8_rovina.h"
#include "forms/Unit9_mnohouhelnik.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

struct Body {
    const char* separator;
    const char* name;
    const char* a;
    const char* b;
};

TEST(MainWindow, ChoosingABodyFillsBothAxesInTheRegionalNotation) {
    const std::vector<Body> bodies = {
        {",", "Bessel", "6377397,15508", "6356078,9629"},
        {",", "Krasovský", "6378245", "6356863,01877"},
        {",", "Hayford", "6378388", "6356911,94613"},
        {",", "GRS80", "6378137", "6356752,31414"},
        {",", "WGS84", "6378137", "6356752,31425"},
        {",", "Koule", "6378000", "6378000"},
        {".", "Bessel", "6377397.15508", "6356078.9629"},
        {".", "Krasovský", "6378245", "6356863.01877"},
        {".", "Hayford", "6378388", "6356911.94613"},
        {".", "GRS80", "6378137", "6356752.31414"},
        {".", "WGS84", "6378137", "6356752.31425"},
        {".", "Koule", "6378000", "6378000"},
    };
    for (const Body& body : bodies) {
        SCOPED_TRACE(std::string(body.name) + " with '" + body.separator + "'");
        guitest::Separator separator(body.separator);
        Form1->Edit1->setText("typed a");
        Form1->Edit2->setText("typed b");
        guitest::ChooseBody(QString::fromUtf8(body.name));
        EXPECT_EQ(Form1->Edit1->text(), QString::fromUtf8(body.a));
        EXPECT_EQ(Form1->Edit2->text(), QString::fromUtf8(body.b));
    }
}

TEST(MainWindow, ChoosingTheSameBodyAgainRefillsTypedAxes) {
    guitest::Separator separator(",");
    guitest::ChooseBody("GRS80");
    Form1->Edit1->setText("6378000");
    Form1->Edit2->setText("6356000");
    guitest::ChooseBody("GRS80");
    EXPECT_EQ(Form1->Edit1->text(), "6378137");
    EXPECT_EQ(Form1->Edit2->text(), "6356752,31414");
}

TEST(MainWindow, ChoosingWithTheKeyboardFillsTheAxes) {
    guitest::Separator separator(",");
    Form1->ComboBox1->setCurrentIndex(Form1->ComboBox1->findText("Hayford"));
    Form1->Edit1->clear();
    QTest::keyClick(Form1->ComboBox1, Qt::Key_Down); // the next body: GRS80
    EXPECT_EQ(Form1->ComboBox1->currentText(), "GRS80");
    EXPECT_EQ(Form1->Edit1->text(), "6378137");
    EXPECT_EQ(Form1->Edit2->text(), "6356752,31414");
}

// While `button` runs its modal showing, looks at the window once and closes it with Esc.
struct ModalVisit {
    bool visible = false;
    bool modal = false;
    QPoint centreOffset;
};

ModalVisit OpenAndEscape(QPushButton* button, QDialog* dialog) {
    ModalVisit visit;
    QTimer::singleShot(0, dialog, [&visit, dialog] {
        visit.visible = dialog->isVisible();
        visit.modal = QApplication::activeModalWidget() == dialog;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        visit.centreOffset = dialog->frameGeometry().center() - screen.center();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // A safety net: never let a broken Esc hang the test run.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, dialog, [dialog] { dialog->done(0); });
    safety.start(5000);
    button->click();
    return visit;
}

TEST(MainWindow, ButtonsShowTheirWindowsModallyAndCentred) {
    struct Opening {
        QPushButton* button;
        QDialog* dialog;
    };
    for (const Opening& opening : std::vector<Opening>{{Form1->Button1, Form2},
                                                       {Form1->Button2, Form3},
                                                       {Form1->Button3, Form4},
                                                       {Form1->Button5, Form5},
                                                       {Form1->Button6, Form6},
                                                       {Form1->Button7, Form7},
                                                       {Form1->Button8, Form9},
                                                       {Form1->Button9, Form10},
                                                       {Form1->Button10, Form8}}) {
        SCOPED_TRACE(opening.dialog->objectName().toStdString());
        // The visit may leave a button focused, which takes the default's mark off (the
        // polygon window opens on "Přidat" while its table is empty); the window is left
        // as start-up made it for the tests that follow.
        std::vector<std::pair<QPushButton*, bool>> defaults;
        for (QPushButton* button : opening.dialog->findChildren<QPushButton*>())
            defaults.emplace_back(button, button->isDefault());
        const ModalVisit visit = OpenAndEscape(opening.button, opening.dialog);
        if (QWidget* focused = opening.dialog->focusWidget())
            focused->clearFocus();
        for (const auto& [button, wasDefault] : defaults)
            button->setDefault(wasDefault);
        EXPECT_TRUE(visit.visible);
        EXPECT_TRUE(visit.modal);
        EXPECT_LE(std::abs(visit.centreOffset.x()), 8);
        EXPECT_LE(std::abs(visit.centreOffset.y()), 27);
        EXPECT_FALSE(opening.dialog->isVisible()) << "Esc hides the window again";
    }
}

TEST(MainWindow, CloseButtonAndCloseBoxEndTheProgram) {
    // The message loop ends when the main window closes; the other windows are only hidden.
    for (const auto& close : std::vector<std::function<void()>>{[] { Form1->Button4->click(); },
                                                                [] { Form1->close(); }}) {
        Form1->show();
        QTimer::singleShot(0, Form1, close);
        QTimer safety; // a loop that does not end fails the test instead of hanging it
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        safety.start(5000);
        QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_EQ(lastWindowClosed.count(), 1);
        EXPECT_FALSE(Form1->isVisible());
    }
}

} // namespace
