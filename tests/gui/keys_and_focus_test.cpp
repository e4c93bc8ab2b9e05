// The keyboard as a user meets it in the ten windows: what Enter and Space press from each
// focused control, when the default button is drawn as the default, where the focus goes
// after an error, what a double-click in a box selects, and the angle boxes' tooltips.

#include "GuiTest.h"

#include "angles/Dmsfunkce.h"
#include "forms/Unit10_geodetiky.h"
#include "forms/Unit2_pgu.h"
#include "forms/Unit3_plocha.h"
#include "forms/Unit4_rovnik.h"
#include "forms/Unit5_oprogramu.h"
#include "forms/Unit6_prevod.h"
#include "forms/Unit7_dgu.h"
#include "forms/Unit8_rovina.h"
#include "forms/Unit9_mnohouhelnik.h"
#include "platform/Errors.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <memory>

namespace {

// Shows a window and makes it the active one, as the user's click on it would. (The
// offscreen platform does not activate a window again that was active when it was hidden:
// another window takes the activation for a moment first.)
void ShowActive(QWidget* window) {
    const auto active = [window] { return QApplication::activeWindow() == window; };
    window->show();
    window->activateWindow();
    if (!QTest::qWaitFor(active, 100)) {
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&other] { return QApplication::activeWindow() == &other; }));
        window->activateWindow();
    }
    ASSERT_TRUE(QTest::qWaitFor(active)) << window->objectName().toStdString();
}

// Closes whatever modal window the next turn of the event loop finds open, and tells
// which one it was: the main window's buttons open their windows modally.
class ModalCloser {
  public:
    ModalCloser() {
        QTimer::singleShot(0, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal;
                modal->close();
            }
        });
    }
    QWidget* opened = nullptr;
};

// The window's default button: the one Enter in a box presses.
QPushButton* DefaultOf(const QWidget* window) {
    if (window == Form2)
        return Form2->Button2; // "Výpočet"
    if (window == Form3)
        return Form3->Button2; // "Výpočet"
    if (window == Form4)
        return Form4->Button2; // "Průsečík s rovnoběžkou"
    if (window == Form5)
        return Form5->Button1; // "OK"
    if (window == Form7)
        return Form7->Button2; // "Výpočet"
    if (window == Form9)
        return Form9->Button2; // "Výpočet"
    if (window == Form10)
        return Form10->Button2; // "Výpočet"
    return nullptr;
}

class Keys : public ::testing::Test {
  protected:
    void SetUp() override {
        HideAll();                            // whatever other tests left open
        Form1->Edit1->setText("zvol zorvan"); // the computations fail at once
        Form1->Edit2->setText("zvol zorvan");
    }
    void TearDown() override { HideAll(); }
    // Hides the windows and leaves them as start-up does: no control holds the focus, and
    // each default button is drawn as the default.
    static void HideAll() {
        for (QWidget* window : std::vector<QWidget*>{Form2, Form3, Form4, Form5, Form6, Form7,
                                                     Form8, Form9, Form10, Form1}) {
            window->hide();
            if (QWidget* focused = window->focusWidget())
                focused->clearFocus();
            if (QPushButton* button = DefaultOf(window))
                button->setDefault(true);
        }
    }
    guitest::ErrorCapture errors;
};

struct KeyRow {
    const char* name;
    QWidget* window;
    QWidget* focused;  // the control that holds the focus
    Qt::Key key;       // Return, the keypad's Enter or Space
    QWidget* pressed;  // the button that runs; nullptr: none
    bool defaultDrawn; // whether the window's default button is drawn as the default
};

// Each row: focus a control of a shown, active window, press the key on it, and see which
// of the window's buttons ran. Rows of one window run in order, so a row may follow the
// focus that the one before it left.
TEST_F(Keys, EnterAndSpacePressTheFocusedButtonElseTheDefaultOne) {
    const Qt::Key ret = Qt::Key_Return;
    const Qt::Key enter = Qt::Key_Enter;
    const Qt::Key space = Qt::Key_Space;
    const std::vector<KeyRow> rows = {
        // The direct problem: "Výpočet" is the default button.
        {"φ1 box, Enter computes", Form2, Form2->Edit1, ret, Form2->Button2, true},
        {"distance box, keypad Enter computes", Form2, Form2->Edits, enter, Form2->Button2, true},
        {"result box, Enter computes", Form2, Form2->Edit12, ret, Form2->Button2, true},
        {"Výpočet focused, Enter computes", Form2, Form2->Button2, ret, Form2->Button2, true},
        {"Výpočet focused, Space computes", Form2, Form2->Button2, space, Form2->Button2, true},
        {"Zavřít focused, Enter closes", Form2, Form2->Button1, ret, Form2->Button1, false},
        {"Zavřít focused, Space closes", Form2, Form2->Button1, space, Form2->Button1, false},
        {"λ1 box after Zavřít, Enter computes", Form2, Form2->Edit2, ret, Form2->Button2, true},
        // The area: "Výpočet" is the default button.
        {"λB box, Enter computes", Form3, Form3->Edit4, ret, Form3->Button2, true},
        {"area box, Enter computes", Form3, Form3->Edit5, ret, Form3->Button2, true},
        {"Zavřít focused, Enter closes", Form3, Form3->Button1, ret, Form3->Button1, false},
        // The intersections: "Průsečík s rovnoběžkou" is the default button.
        {"meridian box, Enter: the parallel", Form4, Form4->Edit5, ret, Form4->Button2, true},
        {"parallel button focused, Enter", Form4, Form4->Button2, ret, Form4->Button2, true},
        {"meridian button focused, Enter", Form4, Form4->Button3, ret, Form4->Button3, false},
        {"meridian button focused, Space", Form4, Form4->Button3, space, Form4->Button3, false},
        {"northernmost focused, keypad Enter", Form4, Form4->Button4, enter, Form4->Button4, false},
        {"distance box after it, Enter: the parallel", Form4, Form4->Edit13, ret, Form4->Button2,
         true},
        {"Zavřít focused, Enter closes", Form4, Form4->Button1, ret, Form4->Button1, false},
        // About: "OK" is the default and the only button.
        {"OK focused, Enter closes", Form5, Form5->Button1, ret, Form5->Button1, true},
        {"OK focused, Space closes", Form5, Form5->Button1, space, Form5->Button1, true},
        // The conversion: no default button, so Enter in a box runs nothing.
        {"φ box, Enter runs nothing", Form6, Form6->Edit1, ret, nullptr, false},
        {"Y box, Enter runs nothing", Form6, Form6->Edit5, ret, nullptr, false},
        {"arrow focused, Enter converts", Form6, Form6->Button2, ret, Form6->Button2, false},
        {"X box after the arrow, Enter runs nothing", Form6, Form6->Edit4, enter, nullptr, false},
        {"back arrow focused, Space converts", Form6, Form6->Button3, space, Form6->Button3, false},
        {"R box after it, Enter runs nothing", Form6, Form6->Edit9, ret, nullptr, false},
        {"Zavřít focused, Enter closes", Form6, Form6->Button1, ret, Form6->Button1, false},
        // The inverse problem: "Výpočet" is the default button.
        {"λ2 box, Enter computes", Form7, Form7->Edit4, ret, Form7->Button2, true},
        {"length box, keypad Enter computes", Form7, Form7->Edit12, enter, Form7->Button2, true},
        {"Zavřít focused, Enter closes", Form7, Form7->Button1, ret, Form7->Button1, false},
        {"φ1 box after Zavřít, Enter computes", Form7, Form7->Edit1, ret, Form7->Button2, true},
        // The crossing of two geodesics: "Výpočet" is the default button.
        {"α2 box, Enter computes", Form10, Form10->Edit6, ret, Form10->Button2, true},
        {"Zavřít focused, Enter closes", Form10, Form10->Button1, ret, Form10->Button1, false},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.window->objectName().toStdString() + ": " + row.name);
        ShowActive(row.window);
        row.focused->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), row.focused);
        auto* dialog = static_cast<forms::TaskDialog*>(row.window);
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            EXPECT_EQ(button->isDefault(), button == DefaultOf(dialog) && row.defaultDrawn)
                << button->objectName().toStdString();
        std::vector<std::pair<QPushButton*, std::unique_ptr<QSignalSpy>>> spies;
        for (QPushButton* button : row.window->findChildren<QPushButton*>())
            spies.emplace_back(button, std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
        errors.Clear();
        QTest::keyClick(row.focused, row.key);
        for (const auto& [button, spy] : spies)
            EXPECT_EQ(spy->count(), button == row.pressed ? 1 : 0)
                << button->objectName().toStdString();
        const bool closes = row.pressed != nullptr && row.pressed == dialog->CancelButton();
        EXPECT_EQ(row.window->isVisible(), !closes);
        // A computation ran (and failed on the main window's "zvol zorvan") exactly when a
        // computation's button was pressed.
        EXPECT_EQ(errors.messages.size(), row.pressed != nullptr && !closes ? 1 : 0);
    }
}

struct MainRow {
    const char* name;
    QWidget* focused;
    Qt::Key key;
    QWidget* opens; // the window the key opens; nullptr: none
};

// The main window has no default button: Enter in a box does nothing, Enter or Space on
// a focused button presses it.
TEST_F(Keys, MainWindowEnterAndSpacePressTheFocusedButton) {
    const std::vector<MainRow> rows = {
        {"a box, Enter", Form1->Edit1, Qt::Key_Return, nullptr},
        {"b box, keypad Enter", Form1->Edit2, Qt::Key_Enter, nullptr},
        {"direct problem, Enter", Form1->Button1, Qt::Key_Return, Form2},
        {"inverse problem, Space", Form1->Button7, Qt::Key_Space, Form7},
        {"area, keypad Enter", Form1->Button2, Qt::Key_Enter, Form3},
        {"intersections, Space", Form1->Button3, Qt::Key_Space, Form4},
        {"conversion (in the group box), Enter", Form1->Button6, Qt::Key_Return, Form6},
        {"polygon (in the group box), Space", Form1->Button8, Qt::Key_Space, Form9},
        {"crossing of geodesics (in the group box), Enter", Form1->Button9, Qt::Key_Return, Form10},
        {"plane coordinates (in the group box), Space", Form1->Button10, Qt::Key_Space, Form8},
        {"About, Enter", Form1->Button5, Qt::Key_Return, Form5},
    };
    for (const MainRow& row : rows) {
        SCOPED_TRACE(row.name);
        ShowActive(Form1);
        row.focused->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), row.focused);
        ModalCloser closer;
        QTest::keyClick(row.focused, row.key);
        QCoreApplication::processEvents(); // lets the closer run when nothing opened
        EXPECT_EQ(closer.opened, row.opens);
        EXPECT_TRUE(Form1->isVisible());
    }
    ShowActive(Form1);
    Form1->Button4->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Form1->Button4, Qt::Key_Return); // "Zavřít" closes the main window
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_TRUE(errors.messages.isEmpty());
}

// --- Focus after an error ------------------------------------------------------------------

struct FaultRow {
    const char* name;
    QWidget* window;
    QPushButton* button;
    const char* b; // the main window's b
    std::vector<std::pair<QLineEdit*, const char*>> texts;
    QLineEdit* faulty;         // the box that gets the focus; nullptr: the focus stays
    const char* message;       // as the error box shows it
    const char* a = "6378137"; // the main window's a
};

class FocusAfterError : public Keys {
  protected:
    void SetUp() override {
        HideAll();
        guitest::ChooseBody("WGS84");
        for (QWidget* window :
             std::vector<QWidget*>{Form2, Form3, Form4, Form6, Form7, Form8, Form10})
            for (QLineEdit* box : window->findChildren<QLineEdit*>())
                box->setText("10");
    }
    // The windows Zorvan added beside the others.
    static bool Added(const QWidget* window) {
        return window == Form7 || window == Form8 || window == Form10;
    }
    // Each row: its texts typed, its button clicked; one message, no box changed (the
    // added windows' results cleared), and the focus where the row says.
    void Check(const std::vector<FaultRow>& rows) {
        for (const FaultRow& row : rows) {
            SCOPED_TRACE(row.window->objectName().toStdString() + ": " + row.name);
            Form1->Edit1->setText(QString::fromUtf8(row.a));
            Form1->Edit2->setText(QString::fromUtf8(row.b));
            for (const auto& [box, text] : row.texts)
                box->setText(QString::fromUtf8(text));
            ShowActive(row.window);
            row.button->setFocus(Qt::TabFocusReason); // as a click on it leaves it
            const auto before = guitest::BoxTexts(row.window);
            errors.Clear();
            row.button->click();
            ASSERT_EQ(errors.messages.size(), 1);
            EXPECT_EQ(errors.Only(), QString::fromUtf8(row.message));
            if (Added(row.window)) {
                // The added windows clear their results: every box keeps its text or is
                // empty, the one at fault keeps its.
                const auto after = guitest::BoxTexts(row.window);
                for (const auto& [name, text] : after)
                    EXPECT_TRUE(text == before.at(name) || text.isEmpty()) << name.toStdString();
                if (row.faulty != nullptr) {
                    EXPECT_EQ(after.at(row.faulty->objectName()),
                              before.at(row.faulty->objectName()));
                }
            } else {
                EXPECT_EQ(guitest::BoxTexts(row.window), before) << "no box's text changes";
            }
            QWidget* expected =
                row.faulty != nullptr ? static_cast<QWidget*>(row.faulty) : row.button;
            EXPECT_EQ(QApplication::focusWidget(), expected);
            if (row.faulty != nullptr) {
                EXPECT_EQ(row.faulty->selectedText(), row.faulty->text());
                EXPECT_EQ(row.faulty->selectionStart(), row.faulty->text().isEmpty() ? -1 : 0);
            }
        }
    }
    guitest::Separator separator{","};
};

// Rows of one window run in order on the same boxes, so that a box at fault in one row
// must not draw the focus in the next one, whose error is none of its boxes'.
TEST_F(FocusAfterError, TheFirstBoxAtFaultGetsTheFocusWithItsTextSelected) {
    const char* kB = "6356752,31425";
    const std::vector<FaultRow> rows = {
        {"unreadable λ1",
         Form2,
         Form2->Button2,
         kB,
         {{Form2->Edit2, "1°2°3"}},
         Form2->Edit2,
         "'1,2,3' is not a valid floating point value."},
        {"empty φ1 before unreadable α1",
         Form2,
         Form2->Button2,
         kB,
         {{Form2->Edit1, ""}, {Form2->Edit2, "10"}, {Form2->Edit3, "abc"}},
         Form2->Edit1,
         "Range check error."},
        {"unreadable distance",
         Form2,
         Form2->Button2,
         kB,
         {{Form2->Edit1, "10"}, {Form2->Edit3, "10"}, {Form2->Edits, "12 km"}},
         Form2->Edits,
         "'12 km' is not a valid floating point value."},
        {"the main window's b",
         Form2,
         Form2->Button2,
         "zvol zorvan",
         {{Form2->Edits, "1000"}},
         nullptr,
         "'zvol zorvan' is not a valid floating point value."},
        {"distance beyond the computation's range",
         Form2,
         Form2->Button2,
         kB,
         {{Form2->Edit1, "10"},
          {Form2->Edit2, "10"},
          {Form2->Edit3, "10"},
          {Form2->Edits, "1e300"}},
         nullptr,
         "Vzdálenost je příliš velká."},
        {"floating-point fault: a pole on a flat body",
         Form6,
         Form6->Button2,
         "0",
         {{Form6->Edit1, "90"}, {Form6->Edit2, "0"}, {Form6->Edit3, "0"}},
         nullptr,
         "Floating point division by zero."},
        {"empty λA",
         Form3,
         Form3->Button2,
         kB,
         {{Form3->Edit3, ""}},
         Form3->Edit3,
         "Range check error."},
        {"parallel: unreadable parallel",
         Form4,
         Form4->Button2,
         kB,
         {{Form4->Edit4, "x"}},
         Form4->Edit4,
         "'' is not a valid floating point value."},
        {"meridian: empty φ, the parallel's unreadable box not its own",
         Form4,
         Form4->Button3,
         kB,
         {{Form4->Edit1, ""}},
         Form4->Edit1,
         "Range check error."},
        {"parallel never reached",
         Form4,
         Form4->Button2,
         kB,
         {{Form4->Edit1, "0"}, {Form4->Edit2, "0"}, {Form4->Edit3, "90"}, {Form4->Edit4, "10"}},
         nullptr,
         "Geodetika rovnoběžku neprotíná."},
        {"geodetic: empty H",
         Form6,
         Form6->Button2,
         kB,
         {{Form6->Edit3, ""}},
         Form6->Edit3,
         "'' is not a valid floating point value."},
        {"direct: φ1 typed beyond the pole",
         Form2,
         Form2->Button2,
         kB,
         {{Form2->Edit1, "505"}},
         Form2->Edit1,
         "Zeměpisná šířka musí ležet mezi -90° a 90°."},
        {"direct: another region's decimal mark",
         Form2,
         Form2->Button2,
         kB,
         {{Form2->Edit1, "50"}, {Form2->Edit3, "45.3000"}},
         Form2->Edit3,
         "'45.3000' is not a valid floating point value."},
        {"area: φB beyond the pole",
         Form3,
         Form3->Button2,
         kB,
         {{Form3->Edit2, "-90,0001"}},
         Form3->Edit2,
         "Zeměpisná šířka musí ležet mezi -90° a 90°."},
        {"parallel: the parallel beyond the pole",
         Form4,
         Form4->Button2,
         kB,
         {{Form4->Edit1, "50"}, {Form4->Edit2, "14"}, {Form4->Edit3, "45"}, {Form4->Edit4, "95"}},
         Form4->Edit4,
         "Zeměpisná šířka musí ležet mezi -90° a 90°."},
        {"geodetic: φ beyond the pole",
         Form6,
         Form6->Button2,
         kB,
         {{Form6->Edit1, "91"}},
         Form6->Edit1,
         "Zeměpisná šířka musí ležet mezi -90° a 90°."},
        {"Cartesian: unreadable Y",
         Form6,
         Form6->Button3,
         kB,
         {{Form6->Edit5, "1,2,3"}},
         Form6->Edit5,
         "'1,2,3' is not a valid floating point value."},
    };
    Check(rows);
}

// The inverse problem's window: each empty or unreadable box, a latitude beyond the pole
// (its box is at fault, as in every window), the main window's a and b, and what the
// computation refuses, a body whose axes are not positive (no box is at fault then, as
// after any computation's error, so the focus stays).
TEST_F(FocusAfterError, InverseProblem) {
    const char* kB = "6356752,31425";
    QPushButton* run = Form7->Button2;
    QLineEdit* phi1 = Form7->Edit1;
    QLineEdit* lambda1 = Form7->Edit2;
    QLineEdit* phi2 = Form7->Edit3;
    QLineEdit* lambda2 = Form7->Edit4;
    const auto typed = [&](const char* t1, const char* t2, const char* t3, const char* t4) {
        return std::vector<std::pair<QLineEdit*, const char*>>{
            {phi1, t1}, {lambda1, t2}, {phi2, t3}, {lambda2, t4}};
    };
    const std::vector<FaultRow> rows = {
        {"empty φ1", Form7, run, kB, typed("", "14", "49", "17"), phi1, "Pole φ₁ je prázdné."},
        {"empty λ1", Form7, run, kB, typed("50", "", "49", "17"), lambda1, "Pole λ₁ je prázdné."},
        {"empty φ2", Form7, run, kB, typed("50", "14", "", "17"), phi2, "Pole φ₂ je prázdné."},
        {"empty λ2", Form7, run, kB, typed("50", "14", "49", ""), lambda2, "Pole λ₂ je prázdné."},
        {"unreadable φ1", Form7, run, kB, typed("1°2°3", "x", "49", "17"), phi1,
         "φ₁: „1°2°3“ není číslo."},
        {"unreadable λ1", Form7, run, kB, typed("50", "x", "", "17"), lambda1,
         "λ₁: „x“ není číslo."},
        {"unreadable φ2", Form7, run, kB, typed("50", "14", "49°2°3", "17"), phi2,
         "φ₂: „49°2°3“ není číslo."},
        {"unreadable λ2", Form7, run, kB, typed("50", "14", "49", "17°5°5"), lambda2,
         "λ₂: „17°5°5“ není číslo."},
        {"the main window's b", Form7, run, "6356752.31425", typed("", "14", "49", "17"), nullptr,
         "V hlavním okně není zvoleno těleso (b: „6356752.31425“ není číslo.) Zvolte těleso v "
         "seznamu hlavního okna."},
        {"the main window's a", Form7, run, kB, typed("", "14", "49", "17"), nullptr,
         "V hlavním okně není zvoleno těleso (a: „zvol zorvan“ není číslo.) Zvolte těleso v "
         "seznamu hlavního okna.",
         "zvol zorvan"},
        {"φ1 beyond the north pole", Form7, run, kB, typed("90,0001", "14", "49", "17"), phi1,
         "Zeměpisná šířka musí ležet mezi -90° a 90°."},
        {"axes that are not positive", Form7, run, "-6356752,31425", typed("50", "14", "49", "17"),
         nullptr, "Poloosy tělesa musí být kladné.", "-6378137"},
        {"φ2 beyond the south pole", Form7, run, kB, typed("50", "14", "-91", "17"), phi2,
         "Zeměpisná šířka musí ležet mezi -90° a 90°."},
    };
    Check(rows);
}

// The crossing of two geodesics: the box read first that fails has the focus; parallel
// geodesics are the computation's refusal, with no box at fault.
TEST_F(FocusAfterError, CrossingOfGeodesics) {
    const char* kB = "6356752,31425";
    QPushButton* run = Form10->Button2;
    const auto typed = [&](const char* phi2, const char* alpha2) {
        return std::vector<std::pair<QLineEdit*, const char*>>{
            {Form10->Edit1, "50"}, {Form10->Edit2, "14"}, {Form10->Edit3, "45"},
            {Form10->Edit4, phi2}, {Form10->Edit5, "14"}, {Form10->Edit6, alpha2}};
    };
    const std::vector<FaultRow> rows = {
        {"empty α2", Form10, run, kB, typed("50", ""), Form10->Edit6, "Pole α₂ je prázdné."},
        {"φ2 beyond the pole", Form10, run, kB, typed("90,5", "x"), Form10->Edit4,
         "Zeměpisná šířka musí ležet mezi -90° a 90°."},
        {"the same geodesic backwards", Form10, run, kB, typed("50", "225"), nullptr,
         "Geodetiky jsou rovnoběžné nebo totožné, průsečík nelze určit."},
    };
    Check(rows);
}

// Plane coordinates: the box read first that fails has the focus, the zone's box too; a point
// beyond a projection's domain is the computation's refusal, with no box at fault.
TEST_F(FocusAfterError, PlaneCoordinates) {
    const char* kB = "6356752,31425";
    QPushButton* to = Form8->Button2;
    QPushButton* from = Form8->Button3;
    const auto typed = [&](const char* phi, const char* lambda, const char* zone, const char* y,
                           const char* x) {
        return std::vector<std::pair<QLineEdit*, const char*>>{{Form8->Edit1, phi},
                                                               {Form8->Edit2, lambda},
                                                               {Form8->Edit3, zone},
                                                               {Form8->Edit4, y},
                                                               {Form8->Edit5, x}};
    };
    Form8->ComboBox1->setCurrentIndex(0); // S-JTSK
    const std::vector<FaultRow> sjtsk = {
        {"empty λ", Form8, to, kB, typed("50", "", "", "1", "1"), Form8->Edit2,
         "Pole λ je prázdné."},
        {"φ beyond the pole", Form8, to, kB, typed("95", "x", "", "1", "1"), Form8->Edit1,
         "Zeměpisná šířka musí ležet mezi -90° a 90°."},
        {"outside S-JTSK's box", Form8, to, kB, typed("50", "30", "", "1", "1"), nullptr,
         "Bod leží mimo oblast zobrazení S-JTSK (46° až 53° s. š., 10° až 25° v. d. na "
         "Besselově elipsoidu)."},
        {"unreadable X", Form8, from, kB, typed("50", "14", "", "700000", "1,0,5"), Form8->Edit5,
         "X: „1,0,5“ není číslo."},
        {"Y, X far from the territory", Form8, from, kB, typed("50", "14", "", "0", "0"), nullptr,
         "Bod leží mimo oblast zobrazení S-JTSK (46° až 53° s. š., 10° až 25° v. d. na "
         "Besselově elipsoidu)."},
    };
    Check(sjtsk);
    Form8->ComboBox1->setCurrentIndex(3); // UTM
    const std::vector<FaultRow> utm = {
        {"a zone without its hemisphere", Form8, from, kB, typed("1", "1", "33", "x", "x"),
         Form8->Edit3, "Zóna UTM musí být číslo od 1 do 60 s polokoulí N nebo S, například 33N."},
        {"zone 61", Form8, from, kB, typed("1", "1", "61N", "500000", "5500000"), Form8->Edit3,
         "Zóna UTM musí být číslo od 1 do 60 s polokoulí N nebo S, například 33N."},
        {"unreadable E", Form8, from, kB, typed("1", "1", "33N", "5OOOOO", "5500000"), Form8->Edit4,
         "E: „5OOOOO“ není číslo."},
        {"the main window's b", Form8, from, "zvol zorvan", typed("1", "1", "33N", "1", "1"),
         nullptr,
         "V hlavním okně není zvoleno těleso (b: „zvol zorvan“ není číslo.) Zvolte těleso v "
         "seznamu hlavního okna."},
        {"beyond 84°", Form8, to, kB, typed("85", "14", "33N", "1", "1"), nullptr,
         "Bod leží mimo pás UTM (od 80° j. š. do 84° s. š.)."},
        {"a northern zone's point in the south", Form8, from, kB,
         typed("1", "1", "33N", "500000", "-100"), nullptr,
         "Bod leží na druhé polokouli, než udává zóna."},
    };
    Check(utm);
    Form8->ComboBox1->setCurrentIndex(1); // S-JTSK from ETRS89 (ČÚZK), with the heights
    const auto heights = [&](const char* phi, const char* lambda, const char* h, const char* y,
                             const char* x, const char* height) {
        return std::vector<std::pair<QLineEdit*, const char*>>{
            {Form8->Edit1, phi}, {Form8->Edit2, lambda}, {Form8->Edit8, h},
            {Form8->Edit4, y},   {Form8->Edit5, x},      {Form8->Edit9, height}};
    };
    const std::vector<FaultRow> etrs = {
        {"h missing", Form8, to, kB, heights("50", "14,2", "", "1", "1", "1"), Form8->Edit8,
         "Pole h je prázdné."},
        {"H missing", Form8, from, kB, heights("50", "14", "1", "742805", "1043009", ""),
         Form8->Edit9, "Pole H je prázdné."},
        {"beyond the table", Form8, to, kB, heights("51,0300", "13,4400", "120", "1", "1", "1"),
         nullptr, platform::messages::kSjtskTableOutside},
        {"Y and X swapped", Form8, from, kB,
         heights("50", "14", "1", "1043009,536", "742805,794", "190"), nullptr,
         platform::messages::kSjtskTableSwapped},
    };
    Check(etrs);
    Form8->ComboBox1->setCurrentIndex(0);
}

// The crossing of two geodesics reopened: its result stays on the same body and goes, with
// its map, when the main window's body changed meanwhile; the typed geodesics stay.
TEST_F(FocusAfterError, CrossingResultsOfAnotherBodyGo) {
    guitest::ChooseBody("WGS84");
    const std::vector<QLineEdit*> typed = {Form10->Edit1, Form10->Edit2, Form10->Edit3,
                                           Form10->Edit4, Form10->Edit5, Form10->Edit6};
    const std::vector<QLineEdit*> results = {Form10->Edit10, Form10->Edit11, Form10->Edit12,
                                             Form10->Edit13, Form10->Edit14, Form10->Edit15};
    Form10->show();
    guitest::SetTexts(typed, {"50", "14", "45", "50,0010", "14,0020", "200"});
    Form10->Button2->click();
    const QStringList computed = guitest::Texts(results);
    ASSERT_FALSE(computed.first().isEmpty());
    Form10->hide();
    Form10->show();
    EXPECT_EQ(guitest::Texts(results), computed);
    EXPECT_TRUE(Form10->ButtonMapa->isEnabled());
    Form10->hide();
    guitest::ChooseBody("Bessel");
    Form10->show();
    EXPECT_EQ(guitest::Texts(results), QStringList({"", "", "", "", "", ""}));
    EXPECT_FALSE(Form10->ButtonMapa->isEnabled());
    EXPECT_EQ(guitest::Texts(typed), QStringList({"50", "14", "45", "50,0010", "14,0020", "200"}));
    Form10->hide();
}

// The same for the polygon: its area of another body goes, its vertices stay.
TEST_F(FocusAfterError, PolygonResultsOfAnotherBodyGo) {
    guitest::ChooseBody("WGS84");
    const std::vector<QLineEdit*> results = {Form9->Edit4, Form9->Edit3, Form9->Edit1,
                                             Form9->Edit2};
    Form9->show();
    Form9->Table1->setRowCount(0);
    Form9->InsertVertexText(0, "50 14\n50 15\n49 15\n");
    Form9->Button2->click();
    ASSERT_FALSE(Form9->Edit1->text().isEmpty());
    Form9->hide();
    guitest::ChooseBody("Bessel");
    Form9->show();
    EXPECT_EQ(guitest::Texts(results), QStringList({"", "", "", ""}));
    EXPECT_FALSE(Form9->ButtonMapa->isEnabled());
    EXPECT_EQ(Form9->Table1->rowCount(), 3);
    Form9->hide();
}

// A result answers the system, the zone and the path it was computed in: changing any of
// them clears it and keeps what was typed, so that the way back never reads another
// system's numbers as its own.
TEST_F(FocusAfterError, PlaneResultsDoNotOutliveTheirSystem) {
    guitest::ChooseBody("WGS84");
    Form8->ComboBox1->setCurrentIndex(0);
    guitest::SetTexts({Form8->Edit1, Form8->Edit2}, {"50,1232442", "16,5059179"});
    Form8->Button2->click();
    ASSERT_EQ(Form8->Edit4->text(), "568990,995");
    Form8->ComboBox1->setCurrentIndex(3); // UTM
    EXPECT_EQ(guitest::Texts({Form8->Edit4, Form8->Edit5, Form8->Edit6, Form8->Edit7}),
              QStringList({"", "", "", ""}));
    EXPECT_EQ(guitest::Texts({Form8->Edit1, Form8->Edit2}),
              QStringList({"50,1232442", "16,5059179"}));
    // UTM's way back, then a zone of the list: the φ, λ computed go, the E, N typed stay.
    guitest::SetTexts({Form8->Edit3, Form8->Edit4, Form8->Edit5}, {"33N", "500000", "5550000"});
    Form8->Button3->click();
    ASSERT_NE(Form8->Edit1->text(), "50,1232442");
    Form8->ComboBox2->setCurrentIndex(34);
    EXPECT_EQ(guitest::Texts({Form8->Edit1, Form8->Edit2, Form8->Edit6, Form8->Edit7}),
              QStringList({"", "", "", ""}));
    EXPECT_EQ(guitest::Texts({Form8->Edit3, Form8->Edit4, Form8->Edit5}),
              QStringList({"33N", "500000", "5550000"}));
    // Reopened on the same body, a UTM result stays; on another body it goes.
    Form8->Button3->click();
    const QString phi = Form8->Edit1->text();
    Form8->hide();
    Form8->show();
    EXPECT_EQ(Form8->Edit1->text(), phi);
    Form8->hide();
    guitest::ChooseBody("Bessel");
    Form8->show();
    EXPECT_EQ(guitest::Texts({Form8->Edit1, Form8->Edit2, Form8->Edit6, Form8->Edit7}),
              QStringList({"", "", "", ""}));
    Form8->hide();
    // ČÚZK's path: its H and the transformation's line go with the switch to S-JTSK/05.
    Form8->ComboBox2->setCurrentIndex(0);
    Form8->ComboBox1->setCurrentIndex(1);
    guitest::SetTexts({Form8->Edit1, Form8->Edit2, Form8->Edit8}, {"50,0515", "14,251668", "235"});
    Form8->Button2->click();
    ASSERT_EQ(Form8->Edit9->text(), "190,111");
    ASSERT_FALSE(Form8->Label16->text().isEmpty());
    Form8->ComboBox1->setCurrentIndex(2);
    EXPECT_EQ(guitest::Texts({Form8->Edit4, Form8->Edit5, Form8->Edit9}),
              QStringList({"", "", ""}));
    EXPECT_EQ(Form8->Label16->text(), "");
    EXPECT_EQ(Form8->Edit8->text(), "235");
    // The GIS axes: a result in the other axes goes.
    Form8->Button2->click();
    ASSERT_FALSE(Form8->Edit4->text().isEmpty());
    Form8->CheckBox1->setChecked(true);
    EXPECT_EQ(guitest::Texts({Form8->Edit4, Form8->Edit5, Form8->Edit9}),
              QStringList({"", "", ""}));
    EXPECT_EQ(Form8->Label8->text(), "E");
    Form8->CheckBox1->setChecked(false);
    Form8->ComboBox1->setCurrentIndex(0);
}

// The message is the one the reading gives, unchanged.
TEST_F(FocusAfterError, TheMessageStaysAsItIs) {
    Form2->Edit1->setText("1,2°3");
    QString expected;
    try {
        angles::AngleTextToDegrees("1,2°3");
    } catch (const std::exception& error) {
        expected = forms::ErrorBoxText(QString::fromUtf8(error.what()));
    }
    ASSERT_FALSE(expected.isEmpty());
    Form2->Button2->click();
    EXPECT_EQ(errors.Only(), expected);
}

// With the real error box: the focus reaches the box once the box has been dismissed.
TEST_F(FocusAfterError, AfterTheRealErrorBoxIsDismissed) {
    forms::SetErrorSink({}); // the real box for this test; `errors` restores the capture
    Form4->Edit3->setText("abc");
    ShowActive(Form4);
    Form4->Button3->setFocus(Qt::TabFocusReason);
    QWidget* focusWhileShown = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        focusWhileShown = QApplication::focusWidget();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(Form4->Button3, Qt::Key_Return);
    EXPECT_NE(focusWhileShown, Form4->Edit3) << "the box gets the focus only afterwards";
    // The window's focus child now; the focus itself once the window is active again
    // (here the test activates it, on a desktop the window manager does).
    EXPECT_EQ(Form4->focusWidget(), Form4->Edit3);
    ShowActive(Form4);
    EXPECT_EQ(QApplication::focusWidget(), Form4->Edit3);
    EXPECT_EQ(Form4->Edit3->selectedText(), "abc");
    EXPECT_EQ(Form4->Edit3->text(), "abc");
}

// --- Boxes ---------------------------------------------------------------------------------

// A double-click anywhere in a box selects its whole value.
TEST_F(Keys, DoubleClickSelectsTheWholeValue) {
    struct Row {
        QLineEdit* box;
        const char* text;
        const char* clickAfter; // the text left of the clicked point
    };
    for (const Row& row : std::vector<Row>{
             {Form2->Edit10, "50°50'23,437652''", "50°50'23,43"},
             {Form2->Edits, "123456,789", "123456,7"},
             {Form4->Edit13, "9985163,18308685", "99851"},
             {Form6->Edit1, "-5°00'00,5''", "-5°0"},
             {Form1->Edit2, "6356752,31425", "6356752,3"},
             {Form7->Edit12, "186677,900423203", "186677,90"},
         }) {
        SCOPED_TRACE(row.text);
        ShowActive(row.box->window());
        row.box->setText(QString::fromUtf8(row.text));
        row.box->deselect();
        const QPoint at(
            4 + row.box->fontMetrics().horizontalAdvance(QString::fromUtf8(row.clickAfter)),
            row.box->height() / 2);
        QTest::mouseDClick(row.box, Qt::LeftButton, {}, at);
        EXPECT_EQ(row.box->selectedText(), row.box->text());
        EXPECT_EQ(row.box->text(), QString::fromUtf8(row.text));
    }
}

// The tooltip of every box an angle is typed into: one example of each notation, in the
// separator of the moment, both examples the same angle (50°12'30,5'').
TEST_F(Keys, AngleBoxesShowAnExampleOfEachNotation) {
    const std::vector<QLineEdit*> angleBoxes = {
        Form2->Edit1,  Form2->Edit2,  Form2->Edit3,  Form3->Edit1,  Form3->Edit2,  Form3->Edit3,
        Form3->Edit4,  Form4->Edit1,  Form4->Edit2,  Form4->Edit3,  Form4->Edit4,  Form4->Edit5,
        Form6->Edit1,  Form6->Edit2,  Form7->Edit1,  Form7->Edit2,  Form7->Edit3,  Form7->Edit4,
        Form10->Edit1, Form10->Edit2, Form10->Edit3, Form10->Edit4, Form10->Edit5, Form10->Edit6,
        Form8->Edit1,  Form8->Edit2};
    const double expected = 50.0 + 12.0 / 60.0 + 30.5 / 3600.0;
    for (const char* separator : {".", ","}) {
        guitest::Separator scope(separator);
        for (QLineEdit* box : angleBoxes) {
            SCOPED_TRACE(box->window()->objectName().toStdString() + " " +
                         box->objectName().toStdString() + " " + separator);
            ShowActive(box->window());
            QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(box, &help);
            const QString tip = box->toolTip();
            const QString s = QString::fromUtf8(separator);
            EXPECT_EQ(tip, "Například 50" + s + "123050 nebo 50°12'30" + s + "5''");
            const QStringList words = tip.split(' ');
            ASSERT_EQ(words.size(), 4);
            EXPECT_NEAR(angles::AngleTextToDegrees(words[1].toStdString()), expected, 1e-12);
            EXPECT_NEAR(angles::AngleTextToDegrees(words[3].toStdString()), expected, 1e-12);
        }
    }
    QToolTip::hideText();
    // Boxes that take no angle have no tooltip.
    for (QWidget* window :
         std::vector<QWidget*>{Form1, Form2, Form3, Form4, Form6, Form7, Form8, Form10}) {
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (std::find(angleBoxes.begin(), angleBoxes.end(), box) == angleBoxes.end()) {
                EXPECT_TRUE(box->toolTip().isEmpty())
                    << window->objectName().toStdString() << " " << box->objectName().toStdString();
            }
        }
    }
}

} // namespace
