/*
 * Keeps a table of vertices, turns it into a polygon's results, and clears those results when they
 * no longer apply. Typing, the row buttons, a file and the clipboard all end as table rows; file
 * and clipboard text share InsertVertexText. Button2Click feeds the filled rows to tasks::Polygon,
 * whose Finish gives the boxes' values, while the geometry it was given goes to the map.
 * ClearResults runs before a computation, on loading a file, and when the window is shown after
 * the main window's body has changed.
 */
#include "forms/Unit9_mnohouhelnik.h"

#include "forms/ErrorBox.h"
#include "forms/TaskBoxes.h"
#include "tasks/Polygon.h"
#include "tasks/TextLines.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

#include <set>

TForm9* Form9 = nullptr;

namespace {

// Rows a new window offers: a triangle's and one more.
constexpr int kStartRows = 4;

// A cell that was never given an item has a null one and reads as empty; trimming makes a cell of
// spaces count as empty too.
QString Text(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item != nullptr ? item->text().trimmed() : QString();
}

} // namespace

TForm9::TForm9() {
    setupUi(this);
    forms::FinishLayout(this);
    SetCancelButton(Button1);
    SetMapButton(ButtonMapa);
    forms::SetUpButtonKeys(this);
    forms::SetUpBoxes(this);
    notation_ = forms::NotationChoice(Label2);
    Table1->horizontalHeaderItem(0)->setFont(forms::GreekFont());
    Table1->horizontalHeaderItem(1)->setFont(forms::GreekFont());
    Table1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Table1->verticalHeader()->setDefaultSectionSize(21);
    for (int row = 0; row < kStartRows; ++row)
        InsertRow(row);
    // Both are watched because key presses arrive at the table itself, while tooltip events arrive
    // at its viewport; eventFilter tells them apart by `watched`.
    Table1->installEventFilter(this);
    Table1->viewport()->installEventFilter(this);
    // The crossing edges' note, and what the area then is, where the area shows.
    const QString signedSum = QString::fromUtf8(tasks::kEdgesCrossNote);
    Edit1->setToolTip(signedSum);
    Edit2->setToolTip(signedSum);

    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    forms::ConnectHandler(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    forms::ConnectHandler(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    forms::ConnectHandler(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    forms::ConnectHandler(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    forms::ConnectHandler(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
}

void TForm9::ClearResults() {
    for (QLineEdit* box : {Edit4, Edit3, Edit1, Edit2})
        box->clear();
    Label10->clear();
    // This also disables the map button, after which BodyChangedSinceResult answers false until
    // the next result.
    ForgetMap();
}

// A result computed on another body than the main window's present one goes (the vertices
// stay).
void TForm9::setVisible(bool visible) {
    if (visible && BodyChangedSinceResult())
        ClearResults();
    forms::TaskDialog::setVisible(visible);
}

// Rows with both cells empty are left out, so spare rows do no harm; every other row is a
// vertex, and an error names its row as the table numbers it.
void TForm9::Button2Click() {
    ClearResults(); // an error leaves no previous answer beside the new vertices
    forms::TableReader reader(Table1, forms::NotationOf(notation_));
    tasks::Geometry geometry;
    // The polygon keeps a pointer to `geometry`, so `geometry` is declared first and is moved to
    // the map only after Finish.
    tasks::Polygon polygon(reader, &geometry);
    for (int row = 0; row < Table1->rowCount(); ++row) {
        if (Text(Table1, row, 0).isEmpty() && Text(Table1, row, 1).isEmpty())
            continue;
        // The reader takes the table's index from 0, the polygon the number shown to the user from
        // 1: with row 0 blank, the vertex at index 1 is reported as row 2, not as vertex 1.
        reader.SetRow(row);
        polygon.Add(reader, row + 1);
    }
    const tasks::Results results = polygon.Finish();
    forms::ShowResults(results, {Edit4, Edit3, Edit1, Edit2});
    Label10->setText(polygon.EdgesCross() ? QString::fromUtf8(tasks::kEdgesCrossNote) : QString());
    ShowOnMap(std::move(geometry));
}

void TForm9::Button1Click() {
    close();
}

void TForm9::Button3Click() {
    InsertRow(Table1->rowCount());
    // The count already includes the new row: with 3 rows, the insertion goes to index 3 and the
    // current cell moves to 4 - 1 = 3.
    Table1->setCurrentCell(Table1->rowCount() - 1, 0);
    Table1->setFocus(Qt::OtherFocusReason);
}

void TForm9::Button4Click() {
    // Without a current cell currentRow() is -1, which becomes 0, so the new row goes to the top,
    // in an empty table too.
    const int row = std::max(Table1->currentRow(), 0);
    InsertRow(row);
    Table1->setCurrentCell(row, 0);
    Table1->setFocus(Qt::OtherFocusReason);
}

void TForm9::Button5Click() {
    // A set, since selected ranges may share rows and each row must be removed once; its order
    // also serves the removal below.
    std::set<int> rows;
    for (const QTableWidgetSelectionRange& range : Table1->selectedRanges())
        for (int row = range.topRow(); row <= range.bottomRow(); ++row)
            rows.insert(row);
    // With nothing selected, the current row alone is removed.
    if (rows.empty() && Table1->currentRow() >= 0)
        rows.insert(Table1->currentRow());
    // From the bottom up, because a removal shifts the rows below it: for rows 1 and 3, removing 1
    // first would leave the old row 4 at index 3.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        Table1->removeRow(*row);
}

void TForm9::Button6Click() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Načíst vrcholy"), forms::DialogFolder(),
        QStringLiteral("Text a CSV (*.txt *.csv);;Všechny soubory (*)"));
    // A cancelled dialog gives an empty path; the table and the remembered folder stay as they
    // were.
    if (path.isEmpty())
        return;
    forms::RememberDialogFolder(path);
    LoadFile(path);
}

void TForm9::Button7Click() {
    PasteVertices();
    Table1->setFocus(Qt::OtherFocusReason);
}

void TForm9::LoadFile(const QString& path) {
    QFile file(path);
    // Checked before the table is emptied, so a file that cannot be opened leaves the vertices and
    // their results in place.
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(QStringLiteral("Soubor „%1“ nelze číst: %2.")
                                  .arg(path, file.errorString())
                                  .toStdString());
    const QByteArray bytes = file.readAll();
    Table1->setRowCount(0);
    // The results were the previous polygon's.
    ClearResults();
    // The view points into `bytes`, which must live until the call returns.
    const bool more = InsertVertexText(0, std::string_view(bytes.constData(), bytes.size()));
    // Set after ClearResults, which empties this same label.
    Label10->setText(more ? QStringLiteral("Soubor má další mnohoúhelníky; načten je první.")
                          : QString());
    if (Table1->rowCount() > 0)
        Table1->setCurrentCell(0, 0);
}

bool TForm9::InsertVertexText(int row, std::string_view text) {
    tasks::PolygonLines lines;
    bool started = false;
    bool more = false;
    tasks::LineCutter cutter([&](const tasks::TextLine& line) {
        if (more)
            return;
        const tasks::PolygonLine kind = lines.Next(line);
        // The first FirstVertex opens the polygon and a second one means another follows. That
        // line is not inserted, and `more` makes the callback ignore all lines after it.
        if (kind == tasks::PolygonLine::FirstVertex && started)
            more = true;
        if (more || (kind != tasks::PolygonLine::FirstVertex && kind != tasks::PolygonLine::Vertex))
            return;
        started = true;
        const std::string_view content = tasks::WithoutCarriageReturn(line.text);
        std::string_view fields[2];
        const int count = tasks::SplitFields(content, fields, 2);
        // Beyond two fields the rest stays in λ's cell, where reading it tells what is wrong.
        std::string_view lambda;
        if (count > 1) {
            // The view runs from the start of the second field to the end of the line, then loses
            // its trailing separators: a line of fields A, B, C puts A in the first cell and B to
            // C in the second. With one field λ stays empty.
            lambda = content.substr(static_cast<std::size_t>(fields[1].data() - content.data()));
            lambda = lambda.substr(0, lambda.find_last_not_of(tasks::kFieldSeparators) + 1);
        }
        // Advancing `row` keeps the text's order: three vertices inserted from row 2 land in 2, 3
        // and 4, and the old row 2 moves to 5.
        InsertRow(row++,
                  QString::fromUtf8(fields[0].data(), static_cast<qsizetype>(fields[0].size())),
                  QString::fromUtf8(lambda.data(), static_cast<qsizetype>(lambda.size())));
    });
    cutter.Feed(text);
    cutter.Finish();
    return more;
}

bool TForm9::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+V outside a cell's editing pastes lines of vertices above the current row.
    if (watched == Table1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        PasteVertices();
        // Reports the key as handled, so the table does not act on it as well.
        return true;
    }
    // The cells hold angles: the same examples as the other windows' angle boxes.
    if (watched == Table1->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), forms::AngleExamplesText(), Table1->viewport());
        return true;
    }
    return forms::TaskDialog::eventFilter(watched, event);
}

// Above the current row, or at the end when there is none.
void TForm9::PasteVertices() {
    // Held in a named variable because InsertVertexText gets only a view of these bytes; the rows'
    // strings are made from them as UTF-8.
    const QByteArray text = QApplication::clipboard()->text().toUtf8();
    const int row = Table1->currentRow() >= 0 ? Table1->currentRow() : Table1->rowCount();
    InsertVertexText(row, std::string_view(text.constData(), text.size()));
}

// Gives both cells an item, even for empty text; the table takes ownership of the items. `row` may
// equal the row count, which appends.
void TForm9::InsertRow(int row, const QString& phi, const QString& lambda) {
    Table1->insertRow(row);
    Table1->setItem(row, 0, new QTableWidgetItem(phi));
    Table1->setItem(row, 1, new QTableWidgetItem(lambda));
}
