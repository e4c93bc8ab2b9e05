#include "forms/Startup.h"

#include "forms/Unit1.h"
#include "forms/Unit10_geodetiky.h"
#include "forms/Unit2_pgu.h"
#include "forms/Unit3_plocha.h"
#include "forms/Unit4_rovnik.h"
#include "forms/Unit5_oprogramu.h"
#include "forms/Unit6_prevod.h"
#include "forms/Unit7_dgu.h"
#include "forms/Unit8_rovina.h"
#include "forms/Unit9_mnohouhelnik.h"
#include "forms/WindowKit.h"
#include "platform/FloatingPoint.h"
#include "platform/Fonts.h"
#include "platform/NumberText.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QObject>
#include <QTranslator>
#include <QWidget>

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

// Watches one window for its first show event, then asks the message loop to end once it
// runs (a queued call: the show event comes before the loop has started).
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

bool InstallToolkitTranslations(const QLocale& locale, const QString& folder) {
    const QLocale language(locale.uiLanguages().value(0, locale.name()));
    if (language.language() != QLocale::Czech)
        return false;
    // qtbase holds every text the windows can show: the box menu, the message box's
    // buttons, the progress dialog's.
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

void ChoosePlatform() {
    if (const char* gui = platform::GuiPlatform();
        gui != nullptr && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", gui);
}

void InitializeApplication() {
    // The extended arithmetic on this, the windows' thread; RunChecked sees to any other.
    platform::EnsureExtendedPrecision();
    RegisterResources();
    platform::SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    InstallToolkitTranslations(QLocale::system(),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QApplication::setFont(WindowFont());
    // The SVG needs Qt's SVG plugin, which the Windows build does not carry; there the
    // same drawing comes as a PNG.
    const bool svg = QImageReader::supportedImageFormats().contains("svg");
    QApplication::setWindowIcon(
        QIcon(svg ? QStringLiteral(":/zorvan.svg") : QStringLiteral(":/zorvan-256.png")));
}

void CreateForms() {
    Form1 = new TForm1();
    Form2 = new TForm2();
    Form3 = new TForm3();
    Form4 = new TForm4();
    Form5 = new TForm5();
    Form6 = new TForm6();
    Form7 = new TForm7();
    Form8 = new TForm8();
    Form9 = new TForm9();
    Form10 = new TForm10();
}

void ExitWhenShownIfAsked(QWidget* window) {
    if (qEnvironmentVariableIsEmpty("ZORVAN_EXIT_WHEN_SHOWN"))
        return;
    window->installEventFilter(new QuitOnFirstShow(window));
}

void DestroyForms() {
    Destroy(Form10);
    Destroy(Form9);
    Destroy(Form8);
    Destroy(Form7);
    Destroy(Form6);
    Destroy(Form5);
    Destroy(Form4);
    Destroy(Form3);
    Destroy(Form2);
    Destroy(Form1);
}

} // namespace forms
