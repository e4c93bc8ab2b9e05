// The windows and zorvan-cli show the same texts for the same inputs: each row is typed
// into a window and given to the command-line program, and the result boxes, in their
// writing order, must read as the program's output line. Also the messages of failed
// lines, the bodies of the main window's list and the error box's full stop.

#include "GuiTest.h"

#include "../cli/RunProgram.h"
#include "forms/Unit2_pgu.h"
#include "forms/Unit3_plocha.h"
#include "forms/Unit4_rovnik.h"
#include "forms/Unit6_prevod.h"
#include "tasks/tasks.h"

#include <QPushButton>
#include <QTest>

namespace {

struct Window {
    const char* task; // zorvan-cli's name of the task
    QPushButton* button;
    std::vector<QLineEdit*> inputs;  // in reading order
    std::vector<QLineEdit*> results; // in writing order
};

std::vector<Window> Windows() {
    return {
        {"direct",
         Form2->Button2,
         {Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edits},
         {Form2->Edit10, Form2->Edit11, Form2->Edit12}},
        {"area",
         Form3->Button2,
         {Form3->Edit1, Form3->Edit2, Form3->Edit3, Form3->Edit4},
         {Form3->Edit5}},
        {"parallel",
         Form4->Button2,
         {Form4->Edit1, Form4->Edit2, Form4->Edit3, Form4->Edit4},
         {Form4->Edit10, Form4->Edit11, Form4->Edit12, Form4->Edit13}},
        {"meridian",
         Form4->Button3,
         {Form4->Edit1, Form4->Edit2, Form4->Edit3, Form4->Edit5},
         {Form4->Edit10, Form4->Edit11, Form4->Edit12, Form4->Edit13}},
        {"vertex",
         Form4->Button4,
         {Form4->Edit1, Form4->Edit2, Form4->Edit3},
         {Form4->Edit10, Form4->Edit11, Form4->Edit12, Form4->Edit13}},
        {"to-xyz",
         Form6->Button2,
         {Form6->Edit1, Form6->Edit2, Form6->Edit3},
         {Form6->Edit4, Form6->Edit5, Form6->Edit6, Form6->Edit7, Form6->Edit8, Form6->Edit9}},
        {"from-xyz",
         Form6->Button3,
         {Form6->Edit4, Form6->Edit5, Form6->Edit6},
         {Form6->Edit1, Form6->Edit2, Form6->Edit3, Form6->Edit7, Form6->Edit8, Form6->Edit9}},
    };
}

const Window& Find(const std::vector<Window>& windows, const std::string& task) {
    for (const Window& window : windows)
        if (task == window.task)
            return window;
    return windows.front();
}

struct Row {
    const char* task;
    const char* body;
    std::vector<const char*> fields;
};

// What the window shows for the row: its result boxes joined by tabs, or "CHYBA" and the
// error box's message.
std::string WindowLine(const Window& window, const Row& row) {
    guitest::ErrorCapture errors;
    guitest::ChooseBody(QString::fromUtf8(row.body));
    for (std::size_t k = 0; k < window.inputs.size(); ++k) {
        window.inputs[k]->clear();
        QTest::keyClicks(window.inputs[k], QString::fromUtf8(row.fields[k]));
    }
    for (QLineEdit* box : window.results)
        box->setText("?");
    QTest::mouseClick(window.button, Qt::LeftButton);
    if (!errors.messages.isEmpty())
        return "CHYBA\t" + errors.messages.join("|").toStdString() + "\n";
    std::string line;
    for (QLineEdit* box : window.results)
        line += (line.empty() ? "" : "\t") + box->text().toStdString();
    return line + "\n";
}

std::string CliLine(const Row& row) {
    std::vector<std::string> args = {row.task, "--body", row.body, "--decimal-comma", "--"};
    for (const char* field : row.fields)
        args.emplace_back(field);
    return clitest::Run(args).out;
}

TEST(WindowsAndCli, ShowTheSameTexts) {
    guitest::Separator separator(",");
    const Row rows[] = {
        {"direct", "WGS84", {"50,0", "14,0", "45,0", "100000"}},
        {"direct", "Bessel", {"50°07'30,5''", "-14,302010", "359,5959", "-2500000"}},
        {"direct", "Koule", {"89,5959", "0", "0", "20000000"}},
        {"direct", "GRS80", {"-10", "179,5", "90", "1e7"}},
        {"area", "Krasovský", {"49", "50", "14", "15"}},
        {"area", "Koule", {"0", "90", "0", "360"}},
        {"area", "WGS84", {"-10,3030", "20", "-170", "170"}},
        {"parallel", "Hayford", {"50", "14", "45", "51"}},
        {"parallel", "WGS84", {"-30", "170", "135", "-60"}},
        {"parallel", "WGS84", {"50", "14", "45", "89"}}, // never met: the message
        {"meridian", "GRS80", {"50", "14", "45", "15"}},
        {"meridian", "Bessel", {"10", "170", "80", "-175"}},
        {"vertex", "Koule", {"50", "14", "45"}},
        {"vertex", "WGS84", {"-20", "-40", "300"}},
        {"to-xyz", "WGS84", {"50,0", "14,0", "300"}},
        {"to-xyz", "Bessel", {"-89,5959", "-179,59", "-1e4"}},
        {"from-xyz", "WGS84", {"3978000", "991000", "4870000"}},
        {"from-xyz", "Koule", {"-1000", "0", "-6378000"}},
        {"direct", "WGS84", {"x", "14", "45", "1"}}, // an unreadable box
        {"direct", "WGS84", {"50", "14", "45", "1,5,5"}},
    };
    const std::vector<Window> windows = Windows();
    for (const Row& row : rows) {
        const std::string cli = CliLine(row);
        EXPECT_EQ(WindowLine(Find(windows, row.task), row), cli)
            << row.task << " on " << row.body << ": " << row.fields[0] << " ...";
    }
}

// The command-line program knows the list's bodies by the texts the main window fills in.
TEST(WindowsAndCli, BodiesAreTheMainWindowsList) {
    for (const char* separator : {",", "."}) {
        guitest::Separator scope(separator);
        ASSERT_EQ(Form1->ComboBox1->count(), static_cast<int>(tasks::kBodies.size()));
        for (const tasks::Body& body : tasks::kBodies) {
            guitest::ChooseBody(
                QString::fromUtf8(body.name.data(), static_cast<qsizetype>(body.name.size())));
            EXPECT_EQ(Form1->Edit1->text().toStdString(), tasks::AxisText(body.a)) << body.name;
            EXPECT_EQ(Form1->Edit2->text().toStdString(), tasks::AxisText(body.b)) << body.name;
        }
    }
}

// A failed line shows the message as the error box shows it.
TEST(WindowsAndCli, MessagesEndAsTheErrorBoxEndsThem) {
    for (const char* message : {"Range check error", "Konec.", "(závorka)", "Vzdálenost je ž",
                                "čtyři 𝛼", "", "a.b,", "Ω"})
        EXPECT_EQ(tasks::ShownMessage(message),
                  forms::ErrorBoxText(QString::fromUtf8(message)).toStdString())
            << message;
}

} // namespace
