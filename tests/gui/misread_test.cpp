// What a user types, pastes and loads into the windows Zorvan added (the inverse problem,
// the crossing, the plane coordinates, the polygon) that their reading would take for
// another value than the one meant: each is refused with a message naming its box, or
// read right. And an error after a good result leaves no old result showing.

#include "GuiTest.h"

#include "forms/Unit10_geodetiky.h"
#include "forms/Unit7_dgu.h"
#include "forms/Unit8_rovina.h"
#include "forms/Unit9_mnohouhelnik.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTest>

#include <functional>

namespace {

class Misreads : public ::testing::Test {
  protected:
    void SetUp() override { guitest::ChooseBody("WGS84"); }
    void TearDown() override {
        for (QWidget* window : std::initializer_list<QWidget*>{Form7, Form8, Form9, Form10})
            window->hide();
        Form8->ComboBox1->setCurrentIndex(0);
    }
    guitest::ErrorCapture errors;
    guitest::Separator separator{","};
};

// The plane window in one of its systems, its forward boxes typed.
void Plane(int system, const QStringList& typed) {
    Form8->ComboBox1->setCurrentIndex(system);
    guitest::SetTexts({Form8->Edit1, Form8->Edit2, Form8->Edit8}, typed);
}

const char* const kDegreesHint = " Jsou-li to stupně s desetinnou částí, zadejte je jako "
                                 "stupně (zápis ve stupních v tomto okně).";

TEST_F(Misreads, AreRefusedNamingTheBox) {
    struct Case {
        const char* name;
        std::function<void()> type; // types the inputs into the window
        QPushButton* button;
        QString message;
    };
    const std::vector<Case> cases = {
        {"decimal degrees from a GNSS receiver, in d,mmss",
         [] {
             Plane(1, {"50,0875", "14,4213", "235"});
         },
         Form8->Button2,
         QString("φ: „50,0875“ má 75 sekund, v zápisu d,mmss nejvýš 59.") + kDegreesHint},
        {"minutes of 60 or more",
         [] {
             guitest::SetTexts({Form7->Edit1, Form7->Edit2, Form7->Edit3, Form7->Edit4},
                               {"50", "14", "49,75", "17"});
         },
         Form7->Button2,
         QString("φ₂: „49,75“ má 75 minut, v zápisu d,mmss nejvýš 59.") + kDegreesHint},
        {"seconds of 60 or more with the marks: no decimal degrees suggested",
         [] {
             guitest::SetTexts({Form10->Edit1, Form10->Edit2, Form10->Edit3, Form10->Edit4,
                                Form10->Edit5, Form10->Edit6},
                               {"50", "14", "45°10'75''", "50", "15", "300"});
         },
         Form10->Button2, "α₁: „45°10'75''“ má 75 sekund, v zápisu d,mmss nejvýš 59."},
        {"a row of numbers in φ's box",
         [] {
             Plane(0, {"50,0515 14,251668 235", "14", ""});
         },
         Form8->Button2,
         "φ: „50,0515 14,251668 235“ obsahuje více čísel nebo mezeru mezi číslicemi – do pole "
         "patří jedno číslo."},
        {"a semicolon between digits",
         [] {
             Plane(0, {"50;05", "14", ""});
         },
         Form8->Button2,
         "φ: „50;05“ obsahuje více čísel nebo mezeru mezi číslicemi – do pole patří jedno "
         "číslo."},
        {"a second separator",
         [] {
             Plane(0, {"50", "14,25,10", ""});
         },
         Form8->Button2, "λ: „14,25,10“ má víc než jeden desetinný oddělovač."},
        {"an empty h",
         [] {
             Plane(1, {"50,05", "14,25", ""});
         },
         Form8->Button2, "Pole h je prázdné."},
        {"a word for λ",
         [] {
             Plane(0, {"50", "abc", ""});
         },
         Form8->Button2, "λ: „abc“ není číslo."},
        {"UTM before a body is chosen",
         [] {
             Form1->Edit1->setText("zvol zorvan");
             Form1->Edit2->setText("zvol zorvan");
             Plane(3, {"50", "14", ""});
         },
         Form8->Button2,
         "V hlavním okně není zvoleno těleso (b: „zvol zorvan“ není číslo.) Zvolte těleso "
         "v seznamu hlavního okna."},
        {"a numbered point file loaded into the polygon",
         [] {
             Form9->Table1->setRowCount(0);
             Form9->InsertVertexText(0, "1;50,0;14,0\n2;50,0;14,1\n3;50,1;14,1\n");
         },
         Form9->Button2,
         "Řádek 1: λ: „50,0;14,0“ obsahuje více čísel nebo mezeru mezi číslicemi – do pole "
         "patří jedno číslo."},
        {"a GIS CSV of lat,lon with decimal points",
         [] {
             Form9->Table1->setRowCount(0);
             Form9->InsertVertexText(0, "lat,lon\n50.0,14.0\n50.0,14.1\n50.1,14.1\n");
         },
         Form9->Button2, "Řádek 1: φ: „50.0,14.0“ není číslo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.type();
        errors.Clear();
        c.button->click();
        EXPECT_EQ(errors.Only(), c.message);
        guitest::ChooseBody("WGS84");
    }
}

// Decimal degrees in d,mmss are refused, the same point typed as d,mmss is read right:
// Praha's ČÚZK reference point (50,0875° = 50°05'15'', 14,4213° = 14°25'16,68'').
TEST_F(Misreads, TheSamePointInDmsIsReadRight) {
    Plane(1, {"50°05'15''", "14°25'16,68''", "235"});
    Form8->Button2->click();
    EXPECT_EQ(errors.Only(), "");
    EXPECT_EQ(guitest::Texts({Form8->Edit4, Form8->Edit5, Form8->Edit9}),
              QStringList({"742805,794", "1043009,536", "190,111"}));
}

// A row pasted into a point's box fills the point's boxes in order; where they are fewer
// than its numbers, it lands whole and is refused, never glued.
TEST_F(Misreads, APastedRowFillsThePointsBoxes) {
    QApplication::clipboard()->setText("50,0515 14,251668 235\n");
    Form8->show();
    Plane(1, {"", "", ""});
    QTest::keyClick(Form8->Edit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(guitest::Texts({Form8->Edit1, Form8->Edit2, Form8->Edit8}),
              QStringList({"50,0515", "14,251668", "235"}));
    Form8->Button2->click();
    EXPECT_EQ(errors.Only(), "");
    EXPECT_EQ(guitest::Texts({Form8->Edit4, Form8->Edit5, Form8->Edit9}),
              QStringList({"742805,794", "1043009,536", "190,111"}));

    Plane(0, {"", "", ""}); // no h: two boxes for three numbers
    QApplication::clipboard()->setText("50,0515 14,251668 235");
    QTest::keyClick(Form8->Edit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Form8->Edit1->text(), "50,0515 14,251668 235");
    Form8->Button2->click();
    EXPECT_EQ(errors.Only(), "φ: „50,0515 14,251668 235“ obsahuje více čísel nebo mezeru mezi "
                             "číslicemi – do pole patří jedno číslo.");
}

// Decimal degrees chosen as the notation: what d,mmss refuses is Praha, and a window made
// at the next start reads its notation as it was left.
TEST_F(Misreads, DecimalDegreesAreANotationOfTheirOwnAndRemembered) {
    auto* choice = Form8->findChild<QComboBox*>("ZapisUhlu");
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->currentIndex(), 0); // d,mmss, as the other windows
    choice->setCurrentIndex(1);
    Plane(1, {"50,0875", "14,4213", "235"});
    Form8->Button2->click();
    EXPECT_EQ(errors.Only(), "");
    EXPECT_EQ(guitest::Texts({Form8->Edit4, Form8->Edit5, Form8->Edit9}),
              QStringList({"742805,794", "1043009,536", "190,111"}));
    {
        TForm8 next;
        EXPECT_EQ(next.findChild<QComboBox*>("ZapisUhlu")->currentIndex(), 1);
    }
    choice->setCurrentIndex(0);
    TForm8 after;
    EXPECT_EQ(after.findChild<QComboBox*>("ZapisUhlu")->currentIndex(), 0);
}

// Each added window: a good result, then an error; no box shows the old result.
TEST_F(Misreads, AnErrorAfterAGoodResultLeavesNoOldResult) {
    struct Window {
        const char* name;
        std::function<void(bool good)> type;
        QPushButton* button;
        std::vector<QLineEdit*> results;
    };
    const std::vector<Window> windows = {
        {"inverse problem",
         [](bool good) {
             guitest::SetTexts({Form7->Edit1, Form7->Edit2, Form7->Edit3, Form7->Edit4},
                               {"50", "14", good ? "49" : "49,0875", "17"});
         },
         Form7->Button2,
         {Form7->Edit10, Form7->Edit11, Form7->Edit12}},
        {"crossing",
         [](bool good) {
             guitest::SetTexts({Form10->Edit1, Form10->Edit2, Form10->Edit3, Form10->Edit4,
                                Form10->Edit5, Form10->Edit6},
                               {"50", "14", "45", "50", "15", good ? "300" : ""});
         },
         Form10->Button2,
         {Form10->Edit10, Form10->Edit11, Form10->Edit12, Form10->Edit13, Form10->Edit14,
          Form10->Edit15}},
        {"S-JTSK",
         [](bool good) {
             Plane(0, {"50", good ? "14,5" : "abc", ""});
         },
         Form8->Button2,
         {Form8->Edit4, Form8->Edit5, Form8->Edit6, Form8->Edit7}},
        {"S-JTSK from ETRS89, a point beyond the table",
         [](bool good) {
             Plane(1, {good ? "50,05" : "51,03", good ? "14,25" : "13,44", "235"});
         },
         Form8->Button2,
         {Form8->Edit4, Form8->Edit5, Form8->Edit9, Form8->Edit6, Form8->Edit7}},
        {"S-JTSK back",
         [](bool good) {
             Form8->ComboBox1->setCurrentIndex(0);
             guitest::SetTexts({Form8->Edit4, Form8->Edit5}, {"742806", good ? "1043010" : "x"});
         },
         Form8->Button3,
         {Form8->Edit1, Form8->Edit2, Form8->Edit6, Form8->Edit7}},
        {"polygon",
         [](bool good) {
             Form9->Table1->setRowCount(0);
             Form9->InsertVertexText(0,
                                     good ? "50 14\n50 15\n51 15\n" : "50 14\n50 15\n51 15,75\n");
         },
         Form9->Button2,
         {Form9->Edit1, Form9->Edit2, Form9->Edit3, Form9->Edit4}},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        w.type(true);
        errors.Clear();
        w.button->click();
        ASSERT_EQ(errors.Only(), "");
        for (QLineEdit* box : w.results)
            EXPECT_NE(box->text(), "") << box->objectName().toStdString();
        w.type(false);
        w.button->click();
        EXPECT_NE(errors.Only(), "");
        for (QLineEdit* box : w.results)
            EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    }
}

// The plane window's greyed boxes show nothing once their system is left, and Return
// computes the direction of the box it is typed in.
TEST_F(Misreads, PlaneWindowGreyedBoxesAndReturn) {
    Plane(1, {"50,05", "14,25", "235"});
    Form8->Button2->click();
    ASSERT_EQ(errors.Only(), "");
    ASSERT_NE(Form8->Edit9->text(), "");
    Form8->ComboBox1->setCurrentIndex(0);
    EXPECT_FALSE(Form8->Edit9->isEnabled());
    EXPECT_EQ(Form8->Edit8->text(), "");
    EXPECT_EQ(Form8->Edit9->text(), "");

    Form8->show();
    guitest::SetTexts({Form8->Edit1, Form8->Edit2}, {"50", "14,5"});
    QTest::keyClick(Form8->Edit2, Qt::Key_Return);
    EXPECT_NE(Form8->Edit4->text(), "");
    Form8->Edit1->clear();
    QTest::keyClick(Form8->Edit5, Qt::Key_Enter);
    EXPECT_NE(Form8->Edit1->text(), "");
    Form8->Edit1->clear();
    QTest::keyClick(Form8->Edit6, Qt::Key_Return); // a result box: no direction
    EXPECT_EQ(Form8->Edit1->text(), "");
    EXPECT_EQ(errors.messages.size(), 0);
    EXPECT_TRUE(Form8->isVisible());
}

} // namespace
