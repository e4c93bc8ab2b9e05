// Zorvan: start-up. Creates the application object and the six windows, and runs the
// message loop until the main window closes.

#include "forms/ErrorBox.h"
#include "forms/Startup.h"
#include "forms/Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The application's title is the program file's name, "Zorvan": never set here.
    QApplication application(argc, argv);
    try {
        forms::InitializeApplication();
        forms::CreateForms();
        Form1->show();
        QApplication::exec();
    } catch (...) {
        forms::HandleCurrentException();
    }
    forms::DestroyForms();
    return 0;
}
