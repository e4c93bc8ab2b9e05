// The polygon window as a user drives it: vertices typed, pasted or read from a file into
// its table, rows added, inserted and removed, the results against zorvan-cli's polygon
// task, an unreadable cell named by its row and given the focus, Enter and Esc.

#include "GuiTest.h"

#include "forms/Unit9_mnohouhelnik.h"
#include "tasks/Polygon.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

class PolygonWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        guitest::ChooseBody("WGS84");
        Form9->Table1->setRowCount(0);
        for (QLineEdit* box : {Form9->Edit1, Form9->Edit2, Form9->Edit3, Form9->Edit4})
            box->clear();
        errors.Clear();
    }
    // As start-up leaves it: hidden, no control focused, "Výpočet" drawn as the default
    // (the layout test and the keys' tests expect that, whichever runs next).
    void TearDown() override {
        Form9->hide();
        if (QWidget* focused = Form9->focusWidget())
            focused->clearFocus();
        Form9->Button2->setDefault(true);
    }

    static QStringList Column(int column) {
        QStringList texts;
        for (int row = 0; row < Form9->Table1->rowCount(); ++row)
            texts << Form9->Table1->item(row, column)->text();
        return texts;
    }
    static QStringList Results() {
        return guitest::Texts({Form9->Edit4, Form9->Edit3, Form9->Edit1, Form9->Edit2});
    }

    guitest::ErrorCapture errors;
    guitest::Separator separator{","};
};

// zorvan-cli's polygon task on the same vertices: n, perimeter, area in m².
QStringList CliResults(const char* vertices) {
    const std::string command = std::string("printf '") + vertices +
                                "' | " ZORVAN_CLI_PATH " polygon --body WGS84 --decimal-comma";
    FILE* pipe = popen(command.c_str(), "r");
    char line[512] = {};
    const bool read = pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr;
    if (pipe != nullptr)
        pclose(pipe);
    return read ? QString::fromUtf8(line).trimmed().split('\t') : QStringList();
}

TEST_F(PolygonWindow, ResultsAreZorvanClisAndBlankRowsAreLeftOut) {
#ifdef _WIN32
    // zorvan-cli is run here through a Unix shell; on Windows it is compared with the Linux
    // program instead, byte for byte (tests/windows/same_bits.sh, polygons included).
    GTEST_SKIP() << "zorvan-cli through a Unix shell";
#endif
    Form9->InsertVertexText(0, "50°05'00'' 14°25'00''\n50,0500\t14,3000\n\n");
    Form9->Button3->click(); // a spare row at the end, left empty
    Form9->InsertVertexText(2, "50,0000;14,3000\r\n50,0100 14,2500\n");
    EXPECT_EQ(Column(0), QStringList({"50°05'00''", "50,0500", "50,0000", "50,0100", ""}));
    Form9->Button2->click();
    EXPECT_EQ(errors.Only(), "");
    const QStringList cli = CliResults("50°05\\047 14°25\\047\\n50,0500 14,3000\\n"
                                       "50,0000 14,3000\\n50,0100 14,2500\\n");
    ASSERT_EQ(cli.size(), 3);
    const QStringList shown = Results();
    EXPECT_EQ(shown.mid(0, 3), cli);
    EXPECT_NEAR(QString(shown[3]).replace(',', '.').toDouble(),
                QString(cli[2]).replace(',', '.').toDouble() / 1e6, 1e-9);
    EXPECT_EQ(Form9->Label10->text(), "");
}

TEST_F(PolygonWindow, RowButtonsAddInsertAndRemove) {
    Form9->InsertVertexText(0, "1 1\n2 2\n3 3\n");
    Form9->Table1->setCurrentCell(1, 0);
    Form9->Button4->click(); // Vložit řádek: above the current row
    EXPECT_EQ(Column(0), QStringList({"1", "", "2", "3"}));
    Form9->Button3->click(); // Přidat: at the end, current
    EXPECT_EQ(Form9->Table1->rowCount(), 5);
    EXPECT_EQ(Form9->Table1->currentRow(), 4);
    Form9->Table1->clearSelection();
    Form9->Table1->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 1), true);
    Form9->Button5->click(); // Odebrat: the selected rows
    EXPECT_EQ(Column(0), QStringList({"1", "3", ""}));
}

TEST_F(PolygonWindow, PasteTakesLinesOfVertices) {
    Form9->InsertVertexText(0, "1 1\n");
    Form9->show();
    Form9->Table1->setFocus();
    Form9->Table1->setCurrentCell(0, 0);
    QApplication::clipboard()->setText("# zkopírováno\n49 15\t\n49,1;15,1\n");
    QTest::keySequence(Form9->Table1, QKeySequence::Paste);
    EXPECT_EQ(Column(0), QStringList({"49", "49,1", "1"}));
    EXPECT_EQ(Column(1), QStringList({"15", "15,1", "1"}));
    // "Vložit ze schránky" does the same, where a user reads "Vložit" as paste.
    Form9->Table1->setCurrentCell(2, 0);
    QApplication::clipboard()->setText("48 16\n");
    Form9->Button7->click();
    EXPECT_EQ(Column(0), QStringList({"49", "49,1", "48", "1"}));
    EXPECT_EQ(Form9->Button4->text(), "Vložit řádek");
}

// The file goes through zorvan-cli's reading: a byte-order mark, CRLF, comments, and only
// the first polygon of several.
TEST_F(PolygonWindow, LoadReadsTheFirstPolygonOfAFile) {
    QTemporaryDir dir;
    QFile file(dir.filePath("vrcholy.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF# parcela\r\n50;14\r\n50;14,001\r\n50,001;14,001 navíc\r\n\r\n1;1\r\n");
    file.close();
    Form9->LoadFile(file.fileName());
    EXPECT_EQ(Column(0), QStringList({"50", "50", "50,001"}));
    EXPECT_EQ(Column(1), QStringList({"14", "14,001", "14,001 navíc"}));
    EXPECT_EQ(Form9->Label10->text(), "Soubor má další mnohoúhelníky; načten je první.");
}

// A file as a GIS program or a spreadsheet writes it: a header row, the ring closed on its
// first vertex. The loaded polygon has three vertices, and the previous results go.
TEST_F(PolygonWindow, LoadSkipsAHeaderAndCountsAClosedRingOnce) {
    Form9->InsertVertexText(0, "10 10\n10 11\n11 11\n11 10\n");
    Form9->Button2->click();
    ASSERT_EQ(Form9->Edit4->text(), "4");
    QTemporaryDir dir;
    QFile file(dir.filePath("ring.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("phi;lambda\r\n50;14\r\n50;14,001\r\n50,001;14,001\r\n50;14\r\n");
    file.close();
    Form9->LoadFile(file.fileName());
    EXPECT_EQ(Column(0), QStringList({"50", "50", "50,001", "50"}));
    EXPECT_EQ(Results(), QStringList({"", "", "", ""}));
    Form9->Button2->click();
    EXPECT_EQ(errors.Only(), "");
    const QStringList closed = Results();
    Form9->Table1->removeRow(3);
    Form9->Button2->click();
    EXPECT_EQ(closed[0], "3");
    EXPECT_EQ(closed, Results());
}

TEST_F(PolygonWindow, AnUnreadableCellIsNamedByItsRowAndGetsTheFocus) {
    struct Row {
        const char* name;
        const char* vertices;
        const char* message;
        int row, column; // the cell that gets the focus; row −1: none
    };
    for (const Row& row : std::vector<Row>{
             {"λ not a number", "50 14\n50 15\n51 17°5°5\n", "Řádek 3: λ: „17°5°5“ není číslo.", 2,
              1},
             {"φ empty", "50 14\n0 15\n51 15\n", "Řádek 2: chybí φ.", 1, 0},
             {"λ blank", "50 14\n50 15\n51 15\n", "Řádek 3: chybí λ.", 2, 1},
             {"φ beyond the pole", "50 14\n90,0001 15\n51 15\n",
              "Řádek 2: Zeměpisná šířka musí ležet mezi -90° a 90°.", 1, 0},
             {"two distinct vertices", "50 14\n50 14\n51 15\n",
              "Mnohoúhelník potřebuje aspoň tři různé vrcholy.", -1, 0},
         }) {
        SCOPED_TRACE(row.name);
        SetUp();
        Form9->InsertVertexText(0, row.vertices);
        if (std::string(row.name) == "φ empty")
            Form9->Table1->item(1, 0)->setText("");
        if (std::string(row.name) == "λ blank")
            Form9->Table1->item(2, 1)->setText("  ");
        Form9->show();
        Form9->Button2->setFocus();
        Form9->Button2->click();
        EXPECT_EQ(errors.Only(), QString::fromUtf8(row.message));
        EXPECT_EQ(Results(), QStringList({"", "", "", ""}));
        if (row.row >= 0) {
            EXPECT_EQ(Form9->Table1->currentRow(), row.row);
            EXPECT_EQ(Form9->Table1->currentColumn(), row.column);
            // The cell's editor is open, holding the focus.
            const QWidget* focused = Form9->focusWidget();
            ASSERT_NE(focused, nullptr);
            EXPECT_EQ(focused->parentWidget(), Form9->Table1->viewport());
        } else {
            EXPECT_EQ(Form9->focusWidget(), Form9->Button2);
        }
        Form9->hide();
    }
}

TEST_F(PolygonWindow, CrossingEdgesAreNoted) {
    Form9->InsertVertexText(0, "50 14\n51 15\n50 15\n51 14\n"); // a bow tie
    Form9->Button2->click();
    EXPECT_EQ(Form9->Label10->text(), QString::fromUtf8(tasks::kEdgesCrossNote));
    EXPECT_EQ(Form9->Edit1->toolTip(), QString::fromUtf8(tasks::kEdgesCrossNote));
}

TEST_F(PolygonWindow, EnterComputesEscCloses) {
    Form9->InsertVertexText(0, "50 14\n50 15\n51 15\n");
    Form9->show();
    QApplication::setActiveWindow(Form9);
    Form9->Table1->setFocus();
    Form9->Table1->setCurrentCell(1, 1);
    QTest::keyClick(Form9->Table1, Qt::Key_Return);
    EXPECT_EQ(Form9->Edit4->text(), "3");
    QTest::keyClick(Form9->Table1, Qt::Key_Escape);
    EXPECT_FALSE(Form9->isVisible());
}

} // namespace
