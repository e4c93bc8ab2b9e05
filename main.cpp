// Zorvan: start-up. Creates the application object and the ten windows, and runs the
// message loop until the main window closes. The program takes no arguments; the one
// outside switch, ZORVAN_EXIT_WHEN_SHOWN, ends it once the main window is shown
// (forms/Startup.h), for timing start-up.

#include "forms/ErrorBox.h"
#include "forms/Startup.h"
#include "forms/Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    forms::ChoosePlatform();
    // The application's title is the program file's name, "Zorvan": never set here.
    QApplication application(argc, argv);
    try {
        forms::InitializeApplication();
        forms::CreateForms();
        forms::ExitWhenShownIfAsked(Form1); // only with ZORVAN_EXIT_WHEN_SHOWN set
        Form1->show();
        QApplication::exec();
    } catch (...) {
        forms::HandleCurrentException();
    }
    forms::DestroyForms();
    return 0;
}
