// What every computation of the five task windows shares: the ellipsoid first (b before
// a), then the window's own boxes in their order, the first bad box deciding the message;
// an error changes no box (in the windows Zorvan added, the inverse problem and the
// crossing, it clears the results and its message names the box); each handler reads only
// its own boxes; Enter and Esc.

#include "GuiTest.h"

#include "angles/Dmsfunkce.h"
#include "forms/Unit10_geodetiky.h"
#include "forms/Unit2_pgu.h"
#include "forms/Unit3_plocha.h"
#include "forms/Unit4_rovnik.h"
#include "forms/Unit6_prevod.h"
#include "forms/Unit7_dgu.h"
#include "forms/Unit8_rovina.h"
#include "tasks/FieldText.h"

#include <QSignalSpy>
#include <QTest>

#include <random>

namespace {

struct Input {
    QLineEdit* box;
    bool angle; // angle text, else a number
};

struct Task {
    const char* name;
    QWidget* window;
    QPushButton* button;
    std::vector<Input> inputs;       // in reading order
    std::vector<QLineEdit*> results; // in writing order
    // The names an added window's messages give its inputs; none for the other windows.
    std::vector<const char*> names = {};

    bool Added() const { return !names.empty(); }
    // The message of an unreadable text in input k, as this window says it.
    QString Unreadable(std::size_t k, const QString& typed, const QString& normalised) const {
        return Added() ? QString::fromStdString(
                             tasks::UnreadableMessage(names.at(k), typed.toStdString()))
                       : guitest::ConversionMessage(normalised);
    }
    // The boxes after an error: an added window's results are empty, nothing else changes.
    std::map<QString, QString> AfterError(std::map<QString, QString> before) const {
        if (Added())
            for (QLineEdit* box : results)
                before[box->objectName()].clear();
        return before;
    }
};

// An added window's message when the main window has no body: its axis b named first.
QString NoBody(const Task& task, const char* axis, const QString& text) {
    if (!task.Added())
        return guitest::ConversionMessage(text);
    return "V hlavním okně není zvoleno těleso (" +
           QString::fromStdString(tasks::UnreadableMessage(axis, text.toStdString())) +
           ") Zvolte těleso v seznamu hlavního okna.";
}

std::vector<Task> Tasks() {
    return {
        {"direct problem",
         Form2,
         Form2->Button2,
         {{Form2->Edit1, true}, {Form2->Edit2, true}, {Form2->Edit3, true}, {Form2->Edits, false}},
         {Form2->Edit10, Form2->Edit11, Form2->Edit12}},
        {"inverse problem",
         Form7,
         Form7->Button2,
         {{Form7->Edit1, true}, {Form7->Edit2, true}, {Form7->Edit3, true}, {Form7->Edit4, true}},
         {Form7->Edit10, Form7->Edit11, Form7->Edit12},
         {"φ₁", "λ₁", "φ₂", "λ₂"}},
        {"crossing of geodesics",
         Form10,
         Form10->Button2,
         {{Form10->Edit1, true},
          {Form10->Edit2, true},
          {Form10->Edit3, true},
          {Form10->Edit4, true},
          {Form10->Edit5, true},
          {Form10->Edit6, true}},
         {Form10->Edit10, Form10->Edit11, Form10->Edit12, Form10->Edit13, Form10->Edit14,
          Form10->Edit15},
         {"φ₁", "λ₁", "α₁", "φ₂", "λ₂", "α₂"}},
        {"area",
         Form3,
         Form3->Button2,
         {{Form3->Edit1, true}, {Form3->Edit2, true}, {Form3->Edit3, true}, {Form3->Edit4, true}},
         {Form3->Edit5}},
        {"parallel",
         Form4,
         Form4->Button2,
         {{Form4->Edit1, true}, {Form4->Edit2, true}, {Form4->Edit3, true}, {Form4->Edit4, true}},
         {Form4->Edit10, Form4->Edit11, Form4->Edit12, Form4->Edit13}},
        {"meridian",
         Form4,
         Form4->Button3,
         {{Form4->Edit1, true}, {Form4->Edit2, true}, {Form4->Edit3, true}, {Form4->Edit5, true}},
         {Form4->Edit10, Form4->Edit11, Form4->Edit12, Form4->Edit13}},
        {"northernmost point",
         Form4,
         Form4->Button4,
         {{Form4->Edit1, true}, {Form4->Edit2, true}, {Form4->Edit3, true}},
         {Form4->Edit10, Form4->Edit11, Form4->Edit12, Form4->Edit13}},
        {"geodetic to Cartesian",
         Form6,
         Form6->Button2,
         {{Form6->Edit1, true}, {Form6->Edit2, true}, {Form6->Edit3, false}},
         {Form6->Edit4, Form6->Edit5, Form6->Edit6, Form6->Edit7, Form6->Edit8, Form6->Edit9}},
        {"Cartesian to geodetic",
         Form6,
         Form6->Button3,
         {{Form6->Edit4, false}, {Form6->Edit5, false}, {Form6->Edit6, false}},
         {Form6->Edit1, Form6->Edit2, Form6->Edit3, Form6->Edit7, Form6->Edit8, Form6->Edit9}},
    };
}

// Valid texts for the inputs: angles as a number, lengths in metres.
void FillValid(const Task& task) {
    for (const Input& input : task.inputs)
        input.box->setText(input.angle ? "10" : "1000");
}

class TaskWindows : public ::testing::Test {
  protected:
    guitest::ErrorCapture errors;
    guitest::Separator separator{","};
};

// Extreme and random texts in every box of every task, on odd bodies: each click ends
// with a result or one error message; an error leaves every box as it was, a result
// changes only the result boxes and never shows "nan" or "inf".
TEST_F(TaskWindows, ExtremeInputsEndWithAResultOrAnErrorAndNothingElse) {
    const QStringList angles = {
        "90",   "-90", "89,9999999",       "-89,9999999", "0",   "100", "-720",   "360",    "270",
        "1e10", "-0",  "359°59'59,9999''", " -5",         "abc", "",    "12,3,4", "0,00005"};
    const QStringList numbers = {"0",     "1e-9", "-1500", "123456",  "1e300",  "-1e308",
                                 "1e400", "abc",  "",      "6378137", "1,7e308"};
    const QString axes[][2] = {{"6378137", "6356752,31425"},
                               {"6378000", "6378000"},
                               {"6356752", "6378137"},
                               {"6378137", "0"},
                               {"0", "1"},
                               {"1e-300", "1e-300"},
                               {"1e300", "9e299"},
                               {"-6378137", "-6356752"}};
    std::mt19937 random(15122026);
    auto pick = [&](const QStringList& list) {
        return list[static_cast<int>(random() % static_cast<unsigned>(list.size()))];
    };
    for (const auto& body : axes) {
        Form1->Edit1->setText(body[0]);
        Form1->Edit2->setText(body[1]);
        for (const Task& task : Tasks()) {
            for (int round = 0; round < 12; ++round) {
                for (const Input& input : task.inputs)
                    input.box->setText(pick(input.angle ? angles : numbers));
                for (QLineEdit* box : task.results)
                    box->setText("previous");
                QStringList typed;
                for (const Input& input : task.inputs)
                    typed << input.box->text();
                SCOPED_TRACE(task.name + std::string(" a=") + body[0].toStdString() +
                             " b=" + body[1].toStdString() + " " + typed.join(" | ").toStdString());
                const auto before = guitest::BoxTexts(task.window);
                errors.Clear();
                task.button->click();
                const auto after = guitest::BoxTexts(task.window);
                if (!errors.messages.isEmpty()) {
                    // Inputs keep their texts; results written before the error keep
                    // theirs, the others are untouched.
                    EXPECT_EQ(errors.messages.size(), 1);
                    for (const Input& input : task.inputs)
                        EXPECT_EQ(after.at(input.box->objectName()),
                                  before.at(input.box->objectName()));
                    if (task.Added()) { // no previous answer beside the new input
                        for (QLineEdit* box : task.results)
                            EXPECT_EQ(box->text(), "") << errors.Only().toStdString();
                        continue;
                    }
                    bool reached = true;
                    for (QLineEdit* box : task.results) {
                        reached = reached && box->text() != "previous";
                        if (!reached) {
                            EXPECT_EQ(box->text(), "previous") << errors.Only().toStdString();
                        }
                    }
                    continue;
                }
                for (QLineEdit* box : task.results) {
                    EXPECT_NE(box->text(), "previous");
                    for (const char* bad : {"nan", "inf"})
                        EXPECT_FALSE(box->text().contains(bad, Qt::CaseInsensitive))
                            << box->text().toStdString();
                }
                for (const Input& input : task.inputs)
                    EXPECT_EQ(after.at(input.box->objectName()),
                              before.at(input.box->objectName()));
            }
        }
    }
}

TEST_F(TaskWindows, NoBodyChosenReportsTheConversionErrorAndChangesNoBox) {
    Form1->Edit1->setText("zvol zorvan");
    Form1->Edit2->setText("zvol zorvan");
    for (const Task& task : Tasks()) {
        SCOPED_TRACE(task.name);
        FillValid(task);
        for (QLineEdit* box : task.results)
            box->setText("previous");
        const auto before = guitest::BoxTexts(task.window);
        errors.Clear();
        task.button->click();
        EXPECT_EQ(errors.Only(), NoBody(task, "b", "zvol zorvan"));
        EXPECT_EQ(guitest::BoxTexts(task.window), task.AfterError(before));
    }
}

TEST_F(TaskWindows, SemiMinorAxisIsReadBeforeTheSemiMajor) {
    for (const Task& task : Tasks()) {
        SCOPED_TRACE(task.name);
        FillValid(task);
        Form1->Edit1->setText("bad a");
        Form1->Edit2->setText("bad b");
        errors.Clear();
        task.button->click();
        EXPECT_EQ(errors.Only(), NoBody(task, "b", "bad b"));

        Form1->Edit2->setText("6356752,31425");
        errors.Clear();
        task.button->click();
        EXPECT_EQ(errors.Only(), NoBody(task, "a", "bad a"));
    }
}

TEST_F(TaskWindows, FirstBadBoxInReadingOrderDecidesTheMessage) {
    guitest::ChooseBody("WGS84");
    for (const Task& task : Tasks()) {
        SCOPED_TRACE(task.name);
        for (QLineEdit* box : task.results)
            box->setText("previous");
        for (std::size_t bad = 0; bad < task.inputs.size(); ++bad) {
            SCOPED_TRACE(task.inputs[bad].box->objectName().toStdString());
            // Every box from `bad` on is invalid, each with a text of its own.
            FillValid(task);
            QString expected;
            for (std::size_t i = bad; i < task.inputs.size(); ++i) {
                const QString n = QString::number(i + 1);
                const bool angle = task.inputs[i].angle;
                task.inputs[i].box->setText(angle ? n + "°1°1" : "bad" + n);
                if (i == bad)
                    expected = task.Unreadable(i, task.inputs[i].box->text(),
                                               angle ? n + ",1,1" : "bad" + n);
            }
            const auto before = guitest::BoxTexts(task.window);
            errors.Clear();
            task.button->click();
            EXPECT_EQ(errors.Only(), expected);
            EXPECT_EQ(guitest::BoxTexts(task.window), task.AfterError(before));
        }
        // An empty angle box is a range error, an empty number box a conversion error; an
        // added window says the box is empty.
        FillValid(task);
        task.inputs.front().box->clear();
        errors.Clear();
        task.button->click();
        EXPECT_EQ(errors.Only(), task.Added()                ? task.Unreadable(0, "", "")
                                 : task.inputs.front().angle ? QString("Range check error.")
                                                             : guitest::ConversionMessage(""));
    }
}

TEST_F(TaskWindows, EachHandlerReadsOnlyItsOwnBoxes) {
    guitest::ChooseBody("WGS84");
    for (const Task& task : Tasks()) {
        SCOPED_TRACE(task.name);
        // Every box the handler does not read is empty, which no reading would accept.
        for (QLineEdit* box : task.window->findChildren<QLineEdit*>())
            box->clear();
        FillValid(task);
        errors.Clear();
        task.button->click();
        // The computation itself may find no answer; a box it must not read never decides.
        EXPECT_NE(errors.Only(), "Range check error.");
        EXPECT_NE(errors.Only(), guitest::ConversionMessage(""));
        EXPECT_FALSE(errors.Only().contains("je prázdné")) << errors.Only().toStdString();
    }
}

TEST_F(TaskWindows, FloatingPointFaultsReachTheErrorBoxAndChangeNoBox) {
    struct Axes {
        const char* a;
        const char* b;
        const char* message;
    };
    for (const Axes& axes :
         std::vector<Axes>{{"0", "0", "Invalid floating point operation."},
                           {"0", "6356752", "Floating point division by zero."}}) {
        Form1->Edit1->setText(axes.a);
        Form1->Edit2->setText(axes.b);
        for (const Task& task : Tasks()) {
            SCOPED_TRACE(std::string(task.name) + " with a = " + axes.a + ", b = " + axes.b);
            FillValid(task);
            for (QLineEdit* box : task.results)
                box->setText("previous");
            const auto before = guitest::BoxTexts(task.window);
            errors.Clear();
            task.button->click();
            EXPECT_EQ(errors.Only(), axes.message);
            EXPECT_EQ(guitest::BoxTexts(task.window), task.AfterError(before));
        }
    }
}

// --- Keyboard ---------------------------------------------------------------------------------

class Keyboard : public TaskWindows {
  protected:
    void SetUp() override { Form1->Edit1->setText("zvol zorvan"); } // handlers fail at once
};

TEST_F(Keyboard, EnterPressesTheDefaultButtonEscTheCancelButton) {
    struct Window {
        forms::TaskDialog* dialog;
        QPushButton* defaultButton;
    };
    for (const Window& w : std::vector<Window>{{Form2, Form2->Button2},
                                               {Form3, Form3->Button2},
                                               {Form4, Form4->Button2},
                                               {Form7, Form7->Button2},
                                               {Form10, Form10->Button2}}) {
        SCOPED_TRACE(w.dialog->objectName().toStdString());
        w.dialog->show();
        std::vector<std::pair<QPushButton*, std::unique_ptr<QSignalSpy>>> spies;
        for (QPushButton* button : w.dialog->findChildren<QPushButton*>())
            spies.emplace_back(button, std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
        const auto boxes = w.dialog->findChildren<QLineEdit*>();
        for (QLineEdit* box : boxes)
            QTest::keyClick(box, Qt::Key_Return);
        for (const auto& [button, spy] : spies)
            EXPECT_EQ(spy->count(), button == w.defaultButton ? boxes.size() : 0)
                << button->objectName().toStdString();
        EXPECT_EQ(errors.messages.size(), boxes.size()) << "each Enter ran the computation";
        EXPECT_TRUE(w.dialog->isVisible());
        QTest::keyClick(boxes.front(), Qt::Key_Escape);
        EXPECT_FALSE(w.dialog->isVisible());
        errors.Clear();
    }
}

TEST_F(Keyboard, EnterRunsNothingInTheConversionWindow) {
    Form6->show();
    QSignalSpy arrow(Form6->Button2, &QPushButton::clicked);
    QSignalSpy back(Form6->Button3, &QPushButton::clicked);
    QSignalSpy close(Form6->Button1, &QPushButton::clicked);
    for (QLineEdit* box : Form6->findChildren<QLineEdit*>())
        QTest::keyClick(box, Qt::Key_Return);
    // Enter on a focused button presses that button: keys_and_focus_test.cpp.
    EXPECT_EQ(arrow.count() + back.count() + close.count(), 0);
    EXPECT_TRUE(errors.messages.isEmpty());
    EXPECT_TRUE(Form6->isVisible());
    QTest::keyClick(Form6->Edit5, Qt::Key_Escape);
    EXPECT_EQ(close.count(), 1);
    EXPECT_FALSE(Form6->isVisible());
}

TEST_F(Keyboard, ClosingAndReopeningKeepsEveryText) {
    for (forms::TaskDialog* dialog :
         std::vector<forms::TaskDialog*>{Form2, Form3, Form4, Form6, Form7, Form8, Form10}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->show();
        int n = 0;
        for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
            box->setText(QString("text %1").arg(++n));
        const auto before = guitest::BoxTexts(dialog);
        dialog->CancelButton()->click();
        EXPECT_FALSE(dialog->isVisible());
        dialog->show();
        EXPECT_EQ(guitest::BoxTexts(dialog), before);
        dialog->close(); // the title bar's close box
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(guitest::BoxTexts(dialog), before);
    }
}

} // namespace
