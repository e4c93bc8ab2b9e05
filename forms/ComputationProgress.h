#pragma once
// Keeps a long computation from freezing its window: the computation reports its
// progress through a callback; once it has run for about half a second a modal progress
// dialog with "Zrušit" appears, and from then on the callback lets the event loop run so
// the dialog can be drawn and cancelled. A cancelled computation is told to stop by the
// callback's false.

#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace forms {

class ComputationProgress {
  public:
    // Milliseconds since the computation began.
    using Clock = std::function<std::int64_t()>;

    static constexpr std::int64_t kShowAfterMs = 500;
    // How often the event loop gets a turn while the dialog is up.
    static constexpr std::int64_t kPumpEveryMs = 40;

    // `owner` gives the dialog its caption. An empty clock measures real time.
    explicit ComputationProgress(QWidget* owner, Clock clock = {});
    ~ComputationProgress();
    ComputationProgress(const ComputationProgress&) = delete;
    ComputationProgress& operator=(const ComputationProgress&) = delete;

    // The progress callback: false once the user has cancelled.
    bool Report(std::int64_t done, std::int64_t total);
    std::function<bool(std::int64_t, std::int64_t)> Callback();

    // The dialog, once it has appeared (null before).
    QProgressDialog* Dialog() const { return dialog_.get(); }

    // The clock that windows use for their computations; tests replace it.
    static Clock SetDefaultClock(Clock clock);
    static const Clock& DefaultClock();

  private:
    void ShowDialog();

    QWidget* owner_;
    Clock clock_;
    QElapsedTimer timer_;
    std::unique_ptr<QProgressDialog> dialog_;
    std::int64_t lastPumpMs_ = 0;
    bool cancelled_ = false;
};

} // namespace forms
