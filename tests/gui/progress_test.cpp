// The progress dialog of long computations, driven through its callback with a clock of
// the test's own: nothing for a short computation, a modal dialog with "Zrušit" after
// half a second, and a cancel that stops the computation and shows no error.

#include "GuiTest.h"

#include "forms/ComputationProgress.h"
#include "forms/Unit2_pgu.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace {

using forms::ComputationProgress;

// A clock that advances by `step` milliseconds at each reading.
ComputationProgress::Clock Ticking(std::int64_t step) {
    return [now = std::int64_t{0}, step]() mutable { return now += step; };
}

QPushButton* CancelButtonOf(QProgressDialog* dialog) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == "Zrušit")
            return button;
    return nullptr;
}

TEST(Progress, ShortComputationShowsNothing) {
    ComputationProgress progress(Form2, [] { return std::int64_t{499}; });
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(progress.Report(i, 100));
    EXPECT_EQ(progress.Dialog(), nullptr);
}

TEST(Progress, LongComputationShowsAModalDialogThatCanBeCancelled) {
    ComputationProgress progress(Form2, Ticking(100));
    const auto callback = progress.Callback();
    EXPECT_TRUE(callback(1, 10)); // 100 ms
    EXPECT_EQ(progress.Dialog(), nullptr);
    for (int i = 2; i <= 5; ++i)
        EXPECT_TRUE(callback(i, 10)); // 500 ms: the dialog is up
    QProgressDialog* dialog = progress.Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->windowTitle(), Form2->windowTitle());
    EXPECT_EQ(dialog->value(), dialog->maximum() / 2);

    QPushButton* cancel = CancelButtonOf(dialog);
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_FALSE(callback(6, 10));
    EXPECT_FALSE(callback(7, 10)) << "a cancelled computation stays cancelled";
}

TEST(Progress, StepCountsBeyondTheRangeOfInt) {
    ComputationProgress progress(Form2, Ticking(1000));
    const std::int64_t total = std::int64_t{1} << 40;
    EXPECT_TRUE(progress.Report(total / 4, total));
    ASSERT_NE(progress.Dialog(), nullptr);
    EXPECT_EQ(progress.Dialog()->value(), progress.Dialog()->maximum() / 4);
}

TEST(Progress, CancellingTheDirectProblemLeavesEveryBoxAndShowsNoError) {
    guitest::ErrorCapture errors;
    guitest::Separator separator(",");
    guitest::ChooseBody("WGS84");
    const auto previousClock = ComputationProgress::SetDefaultClock(Ticking(100));

    Form2->Edit1->setText("50");
    Form2->Edit2->setText("15");
    Form2->Edit3->setText("45");
    Form2->Edits->setText("100000000"); // 100 000 km: many progress reports
    for (QLineEdit* box : {Form2->Edit10, Form2->Edit11, Form2->Edit12})
        box->setText("previous");
    const auto before = guitest::BoxTexts(Form2);

    // The user presses "Zrušit" as soon as the dialog is drawn.
    bool cancelled = false;
    QTimer::singleShot(0, Form2, [&cancelled] {
        if (auto* dialog = Form2->findChild<QProgressDialog*>()) {
            if (QPushButton* cancel = CancelButtonOf(dialog)) {
                cancel->click();
                cancelled = true;
            }
        }
    });
    Form2->Button2->click();
    ComputationProgress::SetDefaultClock(previousClock);

    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(" | ").toStdString();
    EXPECT_EQ(guitest::BoxTexts(Form2), before);
    EXPECT_EQ(Form2->findChild<QProgressDialog*>(), nullptr) << "the dialog is gone";
}

} // namespace
