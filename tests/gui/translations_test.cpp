// Qt's own texts (the boxes' context menu, the standard buttons) in Czech under a Czech
// locale, from Qt's translation folder; English under any other locale, and when the
// translations are missing.

#include "GuiTest.h"

#include "forms/Startup.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

namespace {

// The texts of a box's context menu, without accelerators and shortcuts.
QStringList MenuTexts() {
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section('\t', 0, 0).remove('&');
    return texts;
}

QString CancelText() {
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text().remove('&');
}

// Takes start-up's translators out for its lifetime, and then removes the ones installed
// meanwhile and puts start-up's back.
class Translators {
  public:
    Translators() : startUp_(qApp->findChildren<QTranslator*>()) {
        for (QTranslator* translator : startUp_)
            QCoreApplication::removeTranslator(translator);
    }
    ~Translators() {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            if (!startUp_.contains(translator)) {
                QCoreApplication::removeTranslator(translator);
                delete translator;
            }
        }
        for (QTranslator* translator : startUp_)
            QCoreApplication::installTranslator(translator);
    }
    Translators(const Translators&) = delete;
    Translators& operator=(const Translators&) = delete;

  private:
    const QList<QTranslator*> startUp_;
};

const QStringList kEnglishMenu = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};

struct Row {
    const char* name;
    QLocale locale;
    bool folderHasThem; // Qt's folder, or an empty one
    bool czech;         // whether the texts come out Czech
};

TEST(Translations, CzechUnderACzechLocaleOnlyAndOnlyWhenPresent) {
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const Row& row : std::vector<Row>{
             {"Czech", QLocale(QLocale::Czech, QLocale::Czechia), true, true},
             {"Czech, language only", QLocale(QLocale::Czech), true, true},
             {"English", QLocale(QLocale::English, QLocale::UnitedStates), true, false},
             {"Slovak (Qt has its texts, the program stays with Czech or English)",
              QLocale(QLocale::Slovak, QLocale::Slovakia), true, false},
             {"German", QLocale(QLocale::German, QLocale::Germany), true, false},
             {"C", QLocale::c(), true, false},
             {"Czech, translations missing", QLocale(QLocale::Czech, QLocale::Czechia), false,
              false},
         }) {
        SCOPED_TRACE(row.name);
        Translators cleanup;
        ASSERT_EQ(MenuTexts(), kEnglishMenu) << "no translation before";
        EXPECT_EQ(forms::InstallToolkitTranslations(row.locale,
                                                    row.folderHasThem ? folder : empty.path()),
                  row.czech);
        if (row.czech) {
            EXPECT_EQ(MenuTexts(), QStringList({"Zpět", "Znovu", "Vyjmout", "Kopírovat", "Vložit",
                                                "Smazat", "Vybrat vše"}));
            EXPECT_EQ(CancelText(), "Zrušit");
        } else {
            EXPECT_EQ(MenuTexts(), kEnglishMenu);
            EXPECT_EQ(CancelText(), "Cancel");
        }
    }
}

// Start-up asks the system's locale: under the test's own locale the texts are Czech
// exactly when that locale is Czech (ctest runs this also under LANG=cs_CZ.UTF-8, which
// Qt reads without the C library's locale being generated).
TEST(Translations, StartUpFollowsTheSystemLocale) {
    const bool czech =
        QLocale(QLocale::system().uiLanguages().value(0)).language() == QLocale::Czech;
    EXPECT_EQ(CancelText() == "Zrušit", czech) << QLocale::system().name().toStdString();
}

} // namespace
