#include "forms/Startup.h"

#include "forms/Unit1.h"
#include "forms/Unit2_pgu.h"
#include "forms/Unit3_plocha.h"
#include "forms/Unit4_rovnik.h"
#include "forms/Unit5_oprogramu.h"
#include "forms/Unit6_prevod.h"
#include "forms/WindowKit.h"
#include "platform/NumberText.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

// The icon lives in a static library; its resources must be registered by hand.
static void RegisterResources() {
    Q_INIT_RESOURCE(resources);
}

namespace forms {

namespace {

template <typename Form> void Destroy(Form*& form) {
    delete form;
    form = nullptr;
}

} // namespace

void InitializeApplication() {
    RegisterResources();
    platform::SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    QApplication::setFont(WindowFont());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zorvan.svg")));
}

void CreateForms() {
    Form1 = new TForm1();
    Form2 = new TForm2();
    Form3 = new TForm3();
    Form4 = new TForm4();
    Form5 = new TForm5();
    Form6 = new TForm6();
}

void DestroyForms() {
    Destroy(Form6);
    Destroy(Form5);
    Destroy(Form4);
    Destroy(Form3);
    Destroy(Form2);
    Destroy(Form1);
}

} // namespace forms
