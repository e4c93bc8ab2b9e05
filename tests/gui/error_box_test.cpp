// The application's default handler: the message with its full stop, the box's caption,
// icon and button; a cancelled computation shows nothing; an error raised in a handler
// reaches the box and the program carries on with every box as it was.

#include "GuiTest.h"

#include "forms/Unit2_pgu.h"
#include "platform/Errors.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

TEST(ErrorBox, FullStopOnlyAfterACharacterAboveTheFullStop) {
    struct Row {
        const char* message;
        const char* shown;
    };
    for (const Row& row : std::vector<Row>{
             {"Range check error", "Range check error."},
             {"'zvol zorvan' is not a valid floating point value",
              "'zvol zorvan' is not a valid floating point value."},
             {"Vzdálenost je příliš velká.", "Vzdálenost je příliš velká."},
             {"ends with a digit 5", "ends with a digit 5."}, // '5' is 0x35
             {"ends with a slash /", "ends with a slash /."}, // '/' is 0x2F
             {"ends with a dash -", "ends with a dash -"},    // '-' is 0x2D
             {"ends with a quote '", "ends with a quote '"},  // 0x27
             {"ends with a bang!", "ends with a bang!"},      // 0x21
             {"ends with a blank ", "ends with a blank "},
             {"končí písmenem ř", "končí písmenem ř."},
             {"ends beyond the BMP \U0001D70B", "ends beyond the BMP \U0001D70B."},
             {"tři tečky …", "tři tečky …."},
             {"", ""},
         }) {
        EXPECT_EQ(forms::ErrorBoxText(QString::fromUtf8(row.message)),
                  QString::fromUtf8(row.shown));
    }
    // A lone surrogate reads as U+FFFD, above ".", and the message itself is kept as it is.
    const QString lone = QStringLiteral("osamělá ") + QChar(0xD835);
    EXPECT_EQ(forms::ErrorBoxText(lone), lone + QLatin1Char('.'));
}

TEST(ErrorBox, CriticalBoxCaptionedWithTheApplicationTitle) {
    const auto box = forms::MakeErrorBox("Floating point overflow");
    EXPECT_EQ(box->windowTitle(), QCoreApplication::applicationName());
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->text(), "Floating point overflow.");
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
}

TEST(ErrorBox, HandlerShowsErrorsButNotACancelledComputation) {
    guitest::ErrorCapture errors;
    forms::RunHandler([] { throw platform::Aborted(); });
    EXPECT_TRUE(errors.messages.isEmpty());

    forms::RunHandler([] { throw platform::DivisionByZeroError(); });
    forms::RunHandler([] { throw 42; });
    ASSERT_EQ(errors.messages.size(), 2);
    EXPECT_EQ(errors.messages[0], "Floating point division by zero.");
    EXPECT_EQ(errors.captions[0], QCoreApplication::applicationName());
    EXPECT_FALSE(errors.messages[1].isEmpty());
}

TEST(ErrorBox, ErrorInAClickedHandlerReachesTheBoxAndChangesNoBox) {
    guitest::ErrorCapture errors;
    Form1->Edit1->setText("zvol zorvan");
    Form1->Edit2->setText("zvol zorvan");
    Form2->Edit10->setText("old φ");
    Form2->Edit11->setText("old λ");
    Form2->Edit12->setText("old α");
    const auto before = guitest::BoxTexts(Form2);
    const auto mainBefore = guitest::BoxTexts(Form1);

    Form2->Button2->click(); // through the guarded connection, as a user's click
    EXPECT_EQ(errors.Only(), guitest::ConversionMessage("zvol zorvan"));
    EXPECT_EQ(guitest::BoxTexts(Form2), before);
    EXPECT_EQ(guitest::BoxTexts(Form1), mainBefore);

    // The program carries on: the next click is handled the same way.
    Form2->Button2->click();
    EXPECT_EQ(errors.messages.size(), 2);
}

} // namespace
