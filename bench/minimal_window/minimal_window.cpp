// The yardstick for Zorvan's start-up: the least a Qt Widgets program does to show one
// window. With ZORVAN_EXIT_WHEN_SHOWN set and not empty it ends right after the first show
// event has reached the window, exactly as Zorvan does (forms/Startup.cpp).

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

class QuitOnFirstShow : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    if (!qEnvironmentVariableIsEmpty("ZORVAN_EXIT_WHEN_SHOWN"))
        window.installEventFilter(new QuitOnFirstShow(&window));
    window.show();
    return QApplication::exec();
}
