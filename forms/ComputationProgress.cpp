#include "forms/ComputationProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QWidget>

#include <algorithm>

namespace forms {

namespace {

ComputationProgress::Clock& DefaultClockSlot() {
    static ComputationProgress::Clock clock;
    return clock;
}

// The dialog's bar runs from 0 to this; step counts can exceed the range of int.
constexpr int kBarRange = 1000;

} // namespace

ComputationProgress::ComputationProgress(QWidget* owner, Clock clock)
    : owner_(owner), clock_(clock ? std::move(clock) : DefaultClock()) {
    timer_.start();
}

ComputationProgress::~ComputationProgress() = default;

ComputationProgress::Clock ComputationProgress::SetDefaultClock(Clock clock) {
    Clock previous = std::move(DefaultClockSlot());
    DefaultClockSlot() = std::move(clock);
    return previous;
}

const ComputationProgress::Clock& ComputationProgress::DefaultClock() {
    return DefaultClockSlot();
}

std::function<bool(std::int64_t, std::int64_t)> ComputationProgress::Callback() {
    return [this](std::int64_t done, std::int64_t total) { return Report(done, total); };
}

bool ComputationProgress::Report(std::int64_t done, std::int64_t total) {
    if (cancelled_)
        return false;
    const std::int64_t now = clock_ ? clock_() : timer_.elapsed();
    if (!dialog_) {
        // Short computations never see a dialog; and until the modal dialog is up the
        // event loop stays shut, so no click can start a second computation meanwhile.
        if (now < kShowAfterMs)
            return true;
        ShowDialog();
        lastPumpMs_ = now;
    } else if (now - lastPumpMs_ < kPumpEveryMs) {
        return true;
    }
    lastPumpMs_ = now;
    if (total > 0) {
        const double part = static_cast<double>(done) / static_cast<double>(total);
        dialog_->setValue(static_cast<int>(std::min(1.0, std::max(0.0, part)) * kBarRange));
    }
    QCoreApplication::processEvents();
    cancelled_ = dialog_->wasCanceled();
    return !cancelled_;
}

void ComputationProgress::ShowDialog() {
    dialog_ = std::make_unique<QProgressDialog>(QStringLiteral("Probíhá výpočet…"),
                                                QStringLiteral("Zrušit"), 0, kBarRange, owner_);
    if (owner_ != nullptr)
        dialog_->setWindowTitle(owner_->windowTitle());
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    dialog_->setValue(0);
    dialog_->show();
}

} // namespace forms
