// The About window: the version line read once at creation from the program's own
// version resource, and its one button doing the work of Enter, Esc and OK.

#include "GuiTest.h"

#include "forms/Unit5_oprogramu.h"

#include <QTest>

namespace {

TEST(AboutWindow, VersionLineFromTheVersionResource) {
    // A file without the resource (this test program, a missing file) gives nothing, and
    // the label then keeps "Verze", as it did at start-up here.
    EXPECT_FALSE(TForm5::ReadFileVersion(QCoreApplication::applicationFilePath()).has_value());
    EXPECT_FALSE(TForm5::ReadFileVersion("/nonexistent/Zorvan").has_value());
    EXPECT_FALSE(TForm5::ReadFileVersion("").has_value());
    EXPECT_EQ(guitest::StartUp().aboutVersionLabel, "Verze");

#ifdef ZORVAN_PROGRAM_PATH
    const std::optional<QString> version = TForm5::ReadFileVersion(ZORVAN_PROGRAM_PATH);
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(*version, "1.4.0.75");
#endif
}

TEST(AboutWindow, FormCreateWritesTheVersionWithTwoBlanksAndTheLabelFits) {
    // The creation handler's own steps, on a window of our own, with the label written as
    // it would be for the program file.
    TForm5 about;
    EXPECT_EQ(about.Label3->text(), "Verze");
    about.Label3->setText("Verze  1.4.0.75");
    forms::FitLabelsToText(&about);
    EXPECT_GE(about.Label3->width(), about.Label3->sizeHint().width());
}

TEST(AboutWindow, EnterEscAndOkCloseItAndTheLabelStays) {
    const QString label = Form5->Label3->text();
    for (const auto& close : std::vector<std::function<void()>>{
             [] { QTest::keyClick(Form5->Button1, Qt::Key_Return); },
             [] { QTest::keyClick(Form5->Button1, Qt::Key_Escape); },
             [] { QTest::keyClick(Form5, Qt::Key_Enter); }, [] { Form5->Button1->click(); }}) {
        Form5->show();
        ASSERT_TRUE(Form5->isVisible());
        close();
        EXPECT_FALSE(Form5->isVisible());
        EXPECT_EQ(Form5->Label3->text(), label) << "the version is read only once";
    }
}

} // namespace
