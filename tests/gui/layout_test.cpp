// The ten windows as start-up creates them: their classes, captions, client sizes, every
// control's place, size, caption and tab order, keyboard roles and fonts, and whether
// every caption can be read whole.

#include "GuiTest.h"

#include "platform/Fonts.h"
#include "platform/RegionalSeparator.h"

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

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

struct Control {
    const char* name;
    int x, y, w, h;
    const char* text; // nullptr: not checked (edit boxes start empty)
};

struct Window {
    QWidget* form;
    const char* title;
    int clientWidth, clientHeight;
    std::vector<Control> controls;
    std::vector<const char*> tabOrder;
};

// Labels beside a box are placed so that their text sits on the baseline of the box's text
// (LabelsSitOnTheBaselineOfTheirBoxText).
std::vector<Window> Windows() {
    return {
        {Form1,
         "Geodetické úlohy na zorvanu",
         623,
         344,
         {{"Label1", 16, 16, 91, 13, "Parametry zorvanu"},
          {"Label2", 16, 45, 6, 13, "a"},
          {"Edit1", 32, 40, 161, 21, nullptr},
          {"Label4", 200, 45, 8, 13, "m"},
          {"Label3", 16, 77, 6, 13, "b"},
          {"Edit2", 32, 72, 161, 21, nullptr},
          {"Label5", 200, 77, 8, 13, "m"},
          {"Label6", 16, 117, 36, 13, "Zorvan"},
          {"ComboBox1", 64, 112, 129, 21, nullptr},
          {"GroupBox1", 296, 24, 265, 289, "Výpočty"},
          {"Button1", 344, 48, 177, 25, "První geodetická úloha"},
          {"Button7", 344, 80, 177, 25, "Druhá geodetická úloha"},
          {"Button2", 344, 112, 177, 25, "Výpočet plochy"},
          {"Button3", 344, 144, 177, 25, "Výpočet průsečíků"},
          {"Button6", 48, 152, 177, 25, "Převod souřadnic"},
          {"Button8", 48, 184, 177, 25, "Plocha mnohoúhelníku"},
          {"Button9", 48, 216, 177, 25, "Průsečík geodetik"},
          {"Button10", 48, 248, 177, 25, "Rovinné souřadnice"},
          {"Button5", 24, 288, 97, 25, "O programu"},
          {"Button4", 144, 288, 97, 25, "Zavřít"}},
         {"Edit1", "Edit2", "Button1", "Button7", "Button2", "Button3", "Button5", "Button4",
          "Button6", "Button8", "Button9", "Button10", "ComboBox1"}},
        {Form2,
         "První geodetická úloha",
         580,
         215,
         {{"Label1", 80, 24, 146, 13, "d,mmss000 nebo d°mm'ss,000''"},
          {"Label8", 400, 24, 42, 13, "Výsledky"},
          {"Label4", 56, 51, 8, 16, "φ"},
          {"Label5", 56, 83, 7, 16, "λ"},
          {"Label6", 56, 115, 8, 16, "α"},
          {"Label7", 16, 149, 51, 13, "vzdálenost"},
          {"Label2", 384, 51, 8, 16, "φ"},
          {"Label3", 384, 83, 7, 16, "λ"},
          {"Label12", 384, 115, 8, 16, "α"},
          {"Edit1", 80, 48, 145, 21, nullptr},
          {"Edit2", 80, 80, 145, 21, nullptr},
          {"Edit3", 80, 112, 145, 21, nullptr},
          {"Edits", 80, 144, 145, 21, nullptr},
          {"Button2", 264, 136, 75, 25, "Výpočet"},
          {"Edit10", 400, 48, 121, 21, nullptr},
          {"Edit11", 400, 80, 121, 21, nullptr},
          {"Edit12", 400, 112, 121, 21, nullptr},
          {"ButtonMapa", 392, 168, 75, 25, "&Mapa"},
          {"Button1", 480, 168, 75, 25, "Zavřít"}},
         {"Edit1", "Edit2", "Edit3", "Edits", "Button2", "Edit10", "Edit11", "Edit12", "ButtonMapa",
          "Button1"}},
        {Form3,
         "Výpočet plochy na zorvanu",
         561,
         228,
         {{"Label1", 48, 16, 80, 13, "Vymezení plochy"},
          {"Label8", 176, 16, 146, 13, "d,mmss000 nebo d°mm'ss,000''"},
          {"Label6", 128, 48, 7, 13, "A"},
          {"Label10", 344, 48, 7, 13, "B"},
          {"Label3", 40, 67, 8, 16, "φ"},
          {"Label9", 256, 67, 8, 16, "φ"},
          {"Label5", 40, 99, 7, 16, "λ"},
          {"Label4", 256, 99, 7, 16, "λ"},
          {"Edit1", 56, 64, 153, 21, nullptr},
          {"Edit2", 272, 64, 153, 21, nullptr},
          {"Edit3", 56, 96, 153, 21, nullptr},
          {"Edit4", 272, 96, 153, 21, nullptr},
          {"Button2", 456, 48, 75, 25, "Výpočet"},
          {"Label2", 72, 165, 33, 13, "Plocha"},
          {"Edit5", 112, 160, 185, 21, nullptr},
          {"Label7", 304, 165, 26, 13, "km^2"},
          {"ButtonMapa", 368, 176, 75, 25, "&Mapa"},
          {"Button1", 456, 176, 75, 25, "Zavřít"}},
         {"Edit1", "Edit2", "Edit3", "Edit4", "Button2", "Edit5", "ButtonMapa", "Button1"}},
        {Form4,
         "Výpočty průsečíků",
         645,
         338,
         {{"Label1", 56, 24, 146, 13, "d,mmss000 nebo d°mm'ss,000''"},
          {"Label4", 32, 51, 8, 16, "φ"},
          {"Edit1", 56, 48, 145, 21, nullptr},
          {"Label5", 32, 83, 7, 16, "λ"},
          {"Edit2", 56, 80, 145, 21, nullptr},
          {"Label6", 32, 115, 8, 16, "α"},
          {"Edit3", 56, 112, 145, 21, nullptr},
          {"Label12", 240, 53, 61, 13, "Rovnoběžka"},
          {"Edit4", 312, 48, 145, 21, nullptr},
          {"Label13", 259, 85, 42, 13, "Poledník"},
          {"Edit5", 312, 80, 145, 21, nullptr},
          {"Button2", 480, 48, 137, 25, "Průsečík s rovnoběžkou"},
          {"Button3", 480, 80, 137, 25, "Průsečík s poledníkem"},
          {"Button4", 480, 112, 137, 25, "Nejsevernější bod"},
          {"Label11", 176, 168, 42, 13, "Výsledky"},
          {"Label7", 152, 195, 8, 16, "φ"},
          {"Edit10", 176, 192, 121, 21, nullptr},
          {"Label8", 152, 227, 7, 16, "λ"},
          {"Edit11", 176, 224, 121, 21, nullptr},
          {"Label9", 152, 259, 8, 16, "α"},
          {"Edit12", 176, 256, 121, 21, nullptr},
          {"Label10", 112, 293, 51, 13, "vzdálenost"},
          {"Edit13", 176, 288, 121, 21, nullptr},
          {"ButtonMapa", 440, 288, 75, 25, "&Mapa"},
          {"Button1", 528, 288, 75, 25, "Zavřít"}},
         {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Button2", "Button3", "Button4", "Edit10",
          "Edit11", "Edit12", "Edit13", "ButtonMapa", "Button1"}},
        {Form5,
         "O programu",
         334,
         146,
         {{"Label4", 134, 8, 66, 22, "Zorvan"},
          {"Label1", 45, 40, 243, 13, "Program na výpočty geodetických úloh na zorvanu"},
          {"Label2", 46, 72, 98, 13, nullptr},
          {"Label3", 48, 96, 27, 13, nullptr},
          {"Button1", 233, 104, 75, 25, "OK"}},
         {"Button1"}},
        {Form6,
         "Převody souřadnic",
         567,
         249,
         {{"Label1", 40, 16, 146, 13, "d,mmss000 nebo d°mm'ss,000''"},
          {"Label2", 24, 35, 8, 16, "φ"},
          {"Edit1", 40, 32, 145, 21, nullptr},
          {"Label3", 24, 67, 7, 16, "λ"},
          {"Edit2", 40, 64, 145, 21, nullptr},
          {"Label4", 24, 101, 8, 13, "H"},
          {"Edit3", 40, 96, 145, 21, nullptr},
          {"Button2", 224, 40, 105, 25, "------->"},
          {"Button3", 224, 80, 105, 25, "<-------"},
          {"Label5", 360, 37, 7, 13, "X"},
          {"Edit4", 376, 32, 161, 21, nullptr},
          {"Label6", 360, 69, 7, 13, "Y"},
          {"Edit5", 376, 64, 161, 21, nullptr},
          {"Label7", 360, 101, 7, 13, "Z"},
          {"Edit6", 376, 96, 161, 21, nullptr},
          {"Label8", 104, 149, 9, 13, "M"},
          {"Edit7", 120, 144, 161, 21, nullptr},
          {"Label9", 104, 181, 8, 13, "N"},
          {"Edit8", 120, 176, 161, 21, nullptr},
          {"Label10", 104, 213, 8, 13, "R"},
          {"Edit9", 120, 208, 161, 21, nullptr},
          {"ButtonMapa", 376, 200, 75, 25, "&Mapa"},
          {"Button1", 464, 200, 75, 25, "Zavřít"}},
         {"ButtonMapa", "Button1", "Edit1", "Edit2", "Edit3", "Button2", "Edit4", "Edit5", "Edit6",
          "Button3", "Edit7", "Edit8", "Edit9"}},
        // Laid out as the direct problem's window: the four inputs and three results where
        // that window has its own.
        {Form7,
         "Druhá geodetická úloha",
         580,
         215,
         {{"Label1", 80, 24, 146, 13, "d,mmss000 nebo d°mm'ss,000''"},
          {"Label8", 400, 24, 42, 13, "Výsledky"},
          {"Label4", 56, 51, 15, 16, "φ₁"},
          {"Label5", 56, 83, 14, 16, "λ₁"},
          {"Label6", 56, 115, 15, 16, "φ₂"},
          {"Label7", 56, 147, 14, 16, "λ₂"},
          {"Label2", 380, 51, 15, 16, "α₁"},
          {"Label3", 380, 83, 15, 16, "α₂"},
          {"Label12", 336, 117, 51, 13, "vzdálenost"},
          {"Edit1", 80, 48, 145, 21, nullptr},
          {"Edit2", 80, 80, 145, 21, nullptr},
          {"Edit3", 80, 112, 145, 21, nullptr},
          {"Edit4", 80, 144, 145, 21, nullptr},
          {"Button2", 264, 136, 75, 25, "Výpočet"},
          {"Edit10", 400, 48, 121, 21, nullptr},
          {"Edit11", 400, 80, 121, 21, nullptr},
          {"Edit12", 400, 112, 121, 21, nullptr},
          {"ButtonMapa", 392, 168, 75, 25, "&Mapa"},
          {"Button1", 480, 168, 75, 25, "Zavřít"}},
         {"Edit1", "Edit2", "Edit3", "Edit4", "Button2", "Edit10", "Edit11", "Edit12", "ButtonMapa",
          "Button1", "ZapisUhlu"}},
        // The inverse problem's columns: the two geodesics' inputs on the left, one below
        // the other, the crossing's six results on the right.
        // The vertex table on the left with its row buttons below; results on the right.
        {Form9,
         "Plocha mnohoúhelníku",
         600,
         337,
         {{"Label1", 16, 16, 44, 13, "Vrcholy"},
          {"Label2", 168, 16, 146, 13, "d,mmss000 nebo d°mm'ss,000''"},
          {"Table1", 16, 40, 321, 201, nullptr},
          {"Button3", 16, 256, 75, 25, "Přidat"},
          {"Button4", 98, 256, 75, 25, "Vložit řádek"},
          {"Button5", 180, 256, 75, 25, "Odebrat"},
          {"Button6", 262, 256, 75, 25, "Načíst…"},
          {"Button7", 16, 288, 157, 25, "Vložit ze schránky"},
          {"Label3", 400, 16, 42, 13, "Výsledky"},
          {"Label4", 360, 45, 33, 13, "plocha"},
          {"Edit1", 400, 40, 145, 21, nullptr},
          {"Label5", 552, 45, 13, 13, "m²"},
          {"Edit2", 400, 72, 145, 21, nullptr},
          {"Label6", 552, 77, 19, 13, "km²"},
          {"Label7", 360, 109, 29, 13, "obvod"},
          {"Edit3", 400, 104, 145, 21, nullptr},
          {"Label8", 552, 109, 8, 13, "m"},
          {"Label9", 352, 141, 40, 13, "vrcholů"},
          {"Edit4", 400, 136, 145, 21, nullptr},
          {"Button2", 400, 248, 75, 25, "Výpočet"},
          {"ButtonMapa", 412, 288, 75, 25, "&Mapa"},
          {"Button1", 500, 288, 75, 25, "Zavřít"}},
         {"Table1", "Button3", "Button4", "Button5", "Button6", "Button7", "Button2", "Edit1",
          "Edit2", "Edit3", "Edit4", "ButtonMapa", "Button1", "ZapisUhlu"}},
        // As it opens first: S-JTSK, the zone's and the heights' boxes disabled (out of the
        // tab order).
        {Form8,
         "Rovinné souřadnice",
         600,
         393,
         {{"Label1", 24, 21, 49, 13, "Soustava"},
          {"ComboBox1", 80, 16, 249, 21, nullptr},
          {"Label2", 344, 21, 35, 13, "Těleso:"},
          {"Label3", 384, 21, 193, 13, "Bessel"},
          {"Label4", 40, 56, 146, 13, "d,mmss000 nebo d°mm'ss,000''"},
          {"Label5", 24, 75, 8, 16, "φ"},
          {"Label6", 24, 107, 7, 16, "λ"},
          {"Label14", 24, 139, 7, 13, "h"},
          {"Edit1", 40, 72, 145, 21, nullptr},
          {"Edit2", 40, 104, 145, 21, nullptr},
          {"Edit8", 40, 136, 145, 21, nullptr},
          {"Button2", 224, 80, 105, 25, "------->"},
          {"Button3", 224, 120, 105, 25, "<-------"},
          {"Label7", 360, 77, 27, 13, "Zóna"},
          {"Label8", 360, 109, 7, 13, "Y"},
          {"Label9", 360, 141, 7, 13, "X"},
          {"Label15", 360, 173, 9, 13, "H"},
          {"Edit3", 400, 72, 161, 21, nullptr},
          {"Edit4", 400, 104, 161, 21, nullptr},
          {"Edit5", 400, 136, 161, 21, nullptr},
          {"Edit9", 400, 168, 161, 21, nullptr},
          {"Label10", 24, 187, 8, 16, "γ"},
          {"Label11", 24, 221, 9, 13, "m"},
          {"Edit6", 40, 184, 145, 21, nullptr},
          {"Edit7", 40, 216, 145, 21, nullptr},
          {"Label12", 296, 221, 94, 13, "Zóna pro φ, λ"},
          {"ComboBox2", 400, 216, 161, 21, nullptr},
          {"Label16", 24, 252, 553, 13, ""},
          {"CheckBox1", 360, 48, 217, 17, "osy GIS (EPSG:5514): E = -Y, N = -X"},
          {"Label17", 190, 139, 9, 13, "m"},
          {"Label18", 566, 109, 9, 13, "m"},
          {"Label19", 566, 141, 9, 13, "m"},
          {"Label20", 566, 173, 9, 13, "m"},
          {"ButtonMapa", 400, 352, 75, 25, "&Mapa"},
          {"Button1", 488, 352, 75, 25, "Zavřít"}},
         {"ComboBox1", "CheckBox1", "Edit1", "Edit2", "Button2", "Button3", "Edit4", "Edit5",
          "Edit6", "Edit7", "ButtonMapa", "Button1", "ZapisUhlu"}},
        {Form10,
         "Průsečík geodetik",
         580,
         311,
         {{"Label1", 80, 24, 146, 13, "d,mmss000 nebo d°mm'ss,000''"},
          {"Label8", 400, 24, 42, 13, "Výsledky"},
          {"Label4", 56, 51, 15, 16, "φ₁"},
          {"Label5", 56, 83, 14, 16, "λ₁"},
          {"Label6", 56, 115, 15, 16, "α₁"},
          {"Label7", 56, 163, 15, 16, "φ₂"},
          {"Label9", 56, 195, 14, 16, "λ₂"},
          {"Label10", 56, 227, 15, 16, "α₂"},
          {"Label11", 376, 51, 8, 16, "φ"},
          {"Label12", 376, 83, 7, 16, "λ"},
          {"Label13", 376, 115, 13, 16, "s₁"},
          {"Label14", 376, 147, 13, 16, "s₂"},
          {"Label15", 376, 179, 15, 16, "α₁"},
          {"Label16", 376, 211, 15, 16, "α₂"},
          {"Edit1", 80, 48, 145, 21, nullptr},
          {"Edit2", 80, 80, 145, 21, nullptr},
          {"Edit3", 80, 112, 145, 21, nullptr},
          {"Edit4", 80, 160, 145, 21, nullptr},
          {"Edit5", 80, 192, 145, 21, nullptr},
          {"Edit6", 80, 224, 145, 21, nullptr},
          {"Button2", 264, 216, 75, 25, "Výpočet"},
          {"Edit10", 400, 48, 121, 21, nullptr},
          {"Edit11", 400, 80, 121, 21, nullptr},
          {"Edit12", 400, 112, 121, 21, nullptr},
          {"Edit13", 400, 144, 121, 21, nullptr},
          {"Edit14", 400, 176, 121, 21, nullptr},
          {"Edit15", 400, 208, 121, 21, nullptr},
          {"ButtonMapa", 392, 264, 75, 25, "&Mapa"},
          {"Button1", 480, 264, 75, 25, "Zavřít"}},
         {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Button2", "Edit10", "Edit11",
          "Edit12", "Edit13", "Edit14", "Edit15", "ButtonMapa", "Button1", "ZapisUhlu"}},
    };
}

QString Caption(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    return {};
}

TEST(Startup, CreatesTheTenWindowsAndShowsNoneOfThemYet) {
    const guitest::StartState& start = guitest::StartUp();
    ASSERT_TRUE(Form1 && Form2 && Form3 && Form4 && Form5 && Form6 && Form7 && Form8 && Form9 &&
                Form10);
    EXPECT_FALSE(start.form1Visible); // main() shows it after creating all ten
    for (bool visible : start.dialogsVisible)
        EXPECT_FALSE(visible);
    EXPECT_EQ(start.edit1, "zvol zorvan");
    EXPECT_EQ(start.edit2, "zvol zorvan");
    EXPECT_EQ(start.comboIndex, -1) << "no body is chosen at start";

    // The main window is a plain top-level window; the others are parentless dialogs.
    EXPECT_EQ(qobject_cast<QDialog*>(static_cast<QWidget*>(Form1)), nullptr);
    EXPECT_TRUE(Form1->isWindow());
    for (QDialog* dialog :
         std::vector<QDialog*>{Form2, Form3, Form4, Form5, Form6, Form7, Form9, Form10}) {
        EXPECT_EQ(dialog->parent(), nullptr) << dialog->objectName().toStdString();
        EXPECT_FALSE(dialog->testAttribute(Qt::WA_DeleteOnClose));
    }
    // The list holds the bodies, in this order.
    QStringList items;
    for (int i = 0; i < Form1->ComboBox1->count(); ++i)
        items << Form1->ComboBox1->itemText(i);
    EXPECT_EQ(items, QStringList({"Bessel", "Krasovský", "Hayford", "GRS80", "WGS84", "Koule"}));
    EXPECT_FALSE(Form1->ComboBox1->isEditable());
}

TEST(Startup, ApplicationTitleIconAndDecimalSeparator) {
    // The title is the program file's name, never set in code (here: the test program's).
    EXPECT_EQ(QCoreApplication::applicationName(),
              QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    EXPECT_TRUE(QFile::exists(":/zorvan.svg"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(Form4->windowIcon().isNull());
    EXPECT_EQ(QString::fromStdString(platform::DecimalSeparator()),
              QLocale::system().decimalPoint());
}

// zorvan-cli takes the separator from the system itself (platform::RegionalDecimalSeparator);
// under any user locale it must be the one the windows got from the toolkit.
TEST(RegionalSeparator, ZorvanCliAndTheWindowsAgree) {
    EXPECT_EQ(QString::fromStdString(platform::RegionalDecimalSeparator()),
              QLocale::system().decimalPoint());
}

// The runs under a named locale say which (ZORVAN_USER_LOCALE, "cs-CZ"): a locale missing
// from the machine would leave the toolkit's numbers in the C locale, where the test above
// passes without testing anything. On Windows Qt names the locale after LANG whatever the
// system has, so the separator is what shows it.
TEST(RegionalSeparator, TheUserLocaleIsTheOneAsked) {
    const QString asked = qEnvironmentVariable("ZORVAN_USER_LOCALE");
    if (asked.isEmpty())
        GTEST_SKIP() << "ZORVAN_USER_LOCALE not set";
    const QLocale expected(QString(asked).replace('-', '_'));
    EXPECT_EQ(QLocale::system().name(), expected.name());
    EXPECT_EQ(QLocale::system().decimalPoint(), expected.decimalPoint());
}

TEST(Layout, EveryWindowAndControlAsLaidOut) {
    for (const Window& window : Windows()) {
        SCOPED_TRACE(window.form->objectName().toStdString());
        EXPECT_EQ(window.form->windowTitle(), QString::fromUtf8(window.title));
        EXPECT_EQ(window.form->size(), QSize(window.clientWidth, window.clientHeight));
        for (const Control& c : window.controls) {
            SCOPED_TRACE(c.name);
            const auto* widget = window.form->findChild<QWidget*>(c.name);
            ASSERT_NE(widget, nullptr);
            const QRect g = widget->geometry();
            // The plane window's body follows "Těleso:", which a wider face widens (the
            // window's own test checks it there): never left of its place, never past the
            // window's edge.
            if (window.form == Form8 && std::string_view(c.name) == "Label3") {
                EXPECT_GE(g.x(), c.x);
                EXPECT_EQ(g.y(), c.y);
                EXPECT_LE(g.right(), window.form->width());
                continue;
            }
            EXPECT_EQ(g.y(), c.y);
            EXPECT_EQ(g.height(), c.h);
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            if (button == nullptr) {
                EXPECT_EQ(g.x(), c.x);
            }
            // Labels are sized to their text: never narrower than laid out; buttons and
            // check boxes whose caption the face drawn makes wider than their place grow
            // over it.
            if (qobject_cast<const QLabel*>(widget) != nullptr) {
                EXPECT_GE(g.width(), c.w);
            } else if (button != nullptr && g != QRect(c.x, c.y, c.w, c.h)) {
                EXPECT_TRUE(g.contains(QRect(c.x, c.y, c.w, c.h)));
            } else {
                EXPECT_EQ(g.width(), c.w);
            }
            if (c.text != nullptr) {
                EXPECT_EQ(Caption(widget), QString::fromUtf8(c.text));
            }
        }
    }
    // The computation buttons lie inside the group box's frame but belong to the window,
    // above the frame, so a click on them reaches them; "Převod souřadnic" is the group's.
    EXPECT_EQ(Form1->Button6->parentWidget(), Form1->GroupBox1);
    EXPECT_EQ(Form1->Button8->parentWidget(), Form1->GroupBox1);
    EXPECT_EQ(Form1->Button9->parentWidget(), Form1->GroupBox1);
    for (QPushButton* button : {Form1->Button1, Form1->Button7, Form1->Button2, Form1->Button3}) {
        EXPECT_EQ(button->parentWidget(), Form1);
        EXPECT_EQ(Form1->childAt(button->geometry().center()), button);
    }
}

// A window manager keeps a window at least this big, so shrinking it hides no control.
TEST(Layout, MinimumSizeIsTheLaidOutSize) {
    for (const Window& window : Windows()) {
        SCOPED_TRACE(window.form->objectName().toStdString());
        EXPECT_EQ(window.form->minimumSize(), QSize(window.clientWidth, window.clientHeight));
        EXPECT_EQ(window.form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
            << "the border stays sizeable";
    }
}

TEST(Layout, TabOrder) {
    for (const Window& window : Windows()) {
        SCOPED_TRACE(window.form->objectName().toStdString());
        QStringList chain;
        QWidget* widget = window.form;
        while ((widget = widget->nextInFocusChain()) != window.form) {
            // The map's button is disabled until a result, which other tests may have made.
            const bool enabled = widget->isEnabled() || widget->objectName() == "ButtonMapa";
            if ((widget->focusPolicy() & Qt::TabFocus) && enabled && !widget->isHidden() &&
                !widget->objectName().startsWith("qt_"))
                chain << widget->objectName();
        }
        QStringList expected;
        for (const char* name : window.tabOrder)
            expected << name;
        EXPECT_EQ(chain, expected);
    }
}

TEST(Layout, DefaultAndCancelButtons) {
    struct Roles {
        forms::TaskDialog* form;
        QPushButton* defaultButton; // nullptr: none
        QPushButton* cancelButton;
    };
    for (const Roles& roles : std::vector<Roles>{{Form2, Form2->Button2, Form2->Button1},
                                                 {Form3, Form3->Button2, Form3->Button1},
                                                 {Form4, Form4->Button2, Form4->Button1},
                                                 {Form5, Form5->Button1, Form5->Button1},
                                                 {Form6, nullptr, Form6->Button1},
                                                 {Form8, nullptr, Form8->Button1},
                                                 {Form7, Form7->Button2, Form7->Button1},
                                                 {Form9, Form9->Button2, Form9->Button1},
                                                 {Form10, Form10->Button2, Form10->Button1}}) {
        SCOPED_TRACE(roles.form->objectName().toStdString());
        for (QPushButton* button : roles.form->findChildren<QPushButton*>()) {
            EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
            EXPECT_EQ(button->isDefault(), button == roles.defaultButton)
                << button->objectName().toStdString();
        }
        EXPECT_EQ(roles.form->CancelButton(), roles.cancelButton);
    }
    for (QPushButton* button : Form1->findChildren<QPushButton*>())
        EXPECT_FALSE(button->autoDefault() || button->isDefault());
}

TEST(Layout, FontsAndGreekLetters) {
    const QString family = QString::fromUtf8(platform::WindowFontFamily());
    const bool installed = QFontDatabase::hasFamily(family);
    for (const Window& window : Windows()) {
        SCOPED_TRACE(window.form->objectName().toStdString());
        EXPECT_EQ(window.form->font().pixelSize(), 11);
        if (installed) {
            EXPECT_EQ(QFontInfo(window.form->font()).family(), family);
        }
        // A Greek letter alone, or with its point's number below it (φ₁, α₂).
        for (const QLabel* label : window.form->findChildren<QLabel*>()) {
            const QString text = label->text();
            if (QStringList({"φ", "λ", "α"}).contains(text.left(1))) {
                EXPECT_EQ(label->font().pixelSize(), 13) << label->objectName().toStdString();
                for (const QChar letter : text)
                    EXPECT_TRUE(QFontMetrics(label->font()).inFont(letter))
                        << label->objectName().toStdString();
            }
        }
    }
    const QFont name = Form5->Label4->font();
    EXPECT_EQ(name.pixelSize(), 19);
    EXPECT_TRUE(name.bold());
    if (QFontDatabase::hasFamily("Liberation Serif")) {
        EXPECT_EQ(QFontInfo(name).family(), "Liberation Serif");
    }
}

TEST(Layout, EveryCaptionIsReadableWhole) {
    for (const Window& window : Windows()) {
        SCOPED_TRACE(window.form->objectName().toStdString());
        for (const QLabel* label : window.form->findChildren<QLabel*>()) {
            const QSize needed = label->sizeHint();
            EXPECT_LE(needed.width(), label->width()) << label->objectName().toStdString();
            EXPECT_LE(QFontMetrics(label->font()).height(), label->height())
                << label->objectName().toStdString();
        }
        for (const QPushButton* button : window.form->findChildren<QPushButton*>()) {
            const int margin =
                button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 2 * margin,
                      button->width())
                << button->objectName().toStdString();
        }
        for (const QCheckBox* box : window.form->findChildren<QCheckBox*>())
            EXPECT_LE(box->sizeHint().width(), box->width()) << box->objectName().toStdString();
    }
    const QFontMetrics combo(Form1->ComboBox1->font());
    for (int i = 0; i < Form1->ComboBox1->count(); ++i)
        EXPECT_LE(combo.horizontalAdvance(Form1->ComboBox1->itemText(i)) + 30,
                  Form1->ComboBox1->width());
    EXPECT_LE(QFontMetrics(Form1->GroupBox1->font()).horizontalAdvance(Form1->GroupBox1->title()),
              Form1->GroupBox1->width());
}

} // namespace

namespace {

// The lowest row of `rect` (in the image) that holds ink: a pixel much darker than the
// rect's lightest one. -1 when there is none.
int InkBottom(const QImage& image, const QRect& rect) {
    int lightest = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            lightest = std::max(lightest, qGray(image.pixel(x, y)));
    for (int y = rect.bottom(); y >= rect.top(); --y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x, y)) < lightest - 96)
                return y;
    return -1;
}

struct LabelOfBox {
    QWidget* window;
    const char* label;
    const char* box; // a line edit or the list
};

// Each label beside a box, read by name (not found by position as the windows do).
std::vector<LabelOfBox> LabelsOfBoxes() {
    return {
        {Form1, "Label2", "Edit1"},
        {Form1, "Label4", "Edit1"},
        {Form1, "Label3", "Edit2"},
        {Form1, "Label5", "Edit2"},
        {Form1, "Label6", "ComboBox1"},
        {Form2, "Label4", "Edit1"},
        {Form2, "Label5", "Edit2"},
        {Form2, "Label6", "Edit3"},
        {Form2, "Label7", "Edits"},
        {Form2, "Label2", "Edit10"},
        {Form2, "Label3", "Edit11"},
        {Form2, "Label12", "Edit12"},
        {Form3, "Label3", "Edit1"},
        {Form3, "Label9", "Edit2"},
        {Form3, "Label5", "Edit3"},
        {Form3, "Label4", "Edit4"},
        {Form3, "Label2", "Edit5"},
        {Form3, "Label7", "Edit5"},
        {Form4, "Label4", "Edit1"},
        {Form4, "Label5", "Edit2"},
        {Form4, "Label6", "Edit3"},
        {Form4, "Label12", "Edit4"},
        {Form4, "Label13", "Edit5"},
        {Form4, "Label7", "Edit10"},
        {Form4, "Label8", "Edit11"},
        {Form4, "Label9", "Edit12"},
        {Form4, "Label10", "Edit13"},
        {Form6, "Label2", "Edit1"},
        {Form6, "Label3", "Edit2"},
        {Form6, "Label4", "Edit3"},
        {Form6, "Label5", "Edit4"},
        {Form6, "Label6", "Edit5"},
        {Form6, "Label7", "Edit6"},
        {Form6, "Label8", "Edit7"},
        {Form6, "Label9", "Edit8"},
        {Form6, "Label10", "Edit9"},
        {Form7, "Label4", "Edit1"},
        {Form7, "Label5", "Edit2"},
        {Form7, "Label6", "Edit3"},
        {Form7, "Label7", "Edit4"},
        {Form7, "Label2", "Edit10"},
        {Form7, "Label3", "Edit11"},
        {Form7, "Label12", "Edit12"},
        // "plocha" reaches below the baseline (its "p"): its row is measured by "m²".
        {Form9, "Label5", "Edit1"},
        {Form9, "Label6", "Edit2"},
        {Form9, "Label7", "Edit3"},
        {Form9, "Label8", "Edit3"},
        {Form9, "Label9", "Edit4"},
        // The lists' labels sit as the main window's does (5 px below the list's top); the
        // zone's is greyed out while S-JTSK is chosen and sits as the Y and X labels do.
        {Form8, "Label5", "Edit1"},
        {Form8, "Label6", "Edit2"},
        {Form8, "Label8", "Edit4"},
        {Form8, "Label9", "Edit5"},
        {Form8, "Label10", "Edit6"},
        {Form8, "Label11", "Edit7"},
        {Form10, "Label4", "Edit1"},
        {Form10, "Label5", "Edit2"},
        {Form10, "Label6", "Edit3"},
        {Form10, "Label7", "Edit4"},
        {Form10, "Label9", "Edit5"},
        {Form10, "Label10", "Edit6"},
        {Form10, "Label11", "Edit10"},
        {Form10, "Label12", "Edit11"},
        {Form10, "Label13", "Edit12"},
        {Form10, "Label14", "Edit13"},
        {Form10, "Label15", "Edit14"},
        {Form10, "Label16", "Edit15"},
    };
}

// Measured on the drawn window: the bottom of the label's letters against the bottom of
// digits typed into its box. Letters that reach below the baseline (φ, γ, and a point's
// number written below the line, as in λ₁) are swapped for one of the same font that does
// not for the measurement.
TEST(Layout, LabelsSitOnTheBaselineOfTheirBoxText) {
    for (const LabelOfBox& pair : LabelsOfBoxes()) {
        SCOPED_TRACE(pair.window->objectName().toStdString() + " " + pair.label);
        auto* label = pair.window->findChild<QLabel*>(pair.label);
        auto* box = pair.window->findChild<QWidget*>(pair.box);
        ASSERT_TRUE(label != nullptr && box != nullptr);
        const QString caption = label->text();
        if (caption.startsWith("φ") || caption.startsWith("γ") || caption.contains(u'₁') ||
            caption.contains(u'₂'))
            label->setText("α");
        auto* edit = qobject_cast<QLineEdit*>(box);
        auto* list = qobject_cast<QComboBox*>(box);
        const QString text = edit != nullptr ? edit->text() : QString();
        const int index = list != nullptr ? list->currentIndex() : -1;
        if (edit != nullptr) {
            edit->setText("1234567890");
            edit->setReadOnly(true); // draws no text cursor, which reaches below the baseline
        }
        if (list != nullptr)
            list->setCurrentIndex(list->findText("Hayford")); // no letter below the baseline
        pair.window->show();
        if (edit != nullptr)
            edit->deselect(); // a box that takes the focus on showing selects its text
        const QImage image = pair.window->grab().toImage();
        pair.window->hide();
        label->setText(caption);
        if (edit != nullptr) {
            edit->setText(text);
            edit->setReadOnly(false);
        }
        if (list != nullptr)
            list->setCurrentIndex(index);

        const QRect labelRect = label->geometry();
        // Inside the box's frame, and left of the list's arrow.
        QRect boxRect =
            QRect(box->mapTo(pair.window, QPoint(0, 0)), box->size()).adjusted(3, 3, -3, -3);
        if (list != nullptr)
            boxRect.setRight(boxRect.left() + 60);
        const int labelBottom = InkBottom(image, labelRect);
        const int boxBottom = InkBottom(image, boxRect);
        ASSERT_GE(labelBottom, 0);
        ASSERT_GE(boxBottom, 0);
        EXPECT_LE(std::abs(labelBottom - boxBottom), 1);
    }
}

// A face wider than the layout's (Wine's own bitmap face) must not cut a caption: the button
// grows into the free space beside it, right first, then left; one that fits keeps its
// place, and none grows over another control or past the window's edge.
TEST(Layout, ButtonsGrowToACaptionWiderThanTheirPlace) {
    struct Case {
        const char* name;
        int x, width;
        const char* caption;
        int neighbourX; // a box in the same row from here; 0: none
        QRect expected; // empty: only the rules above
    };
    const Case cases[] = {
        {"fits", 20, 75, "OK", 0, QRect(20, 0, 75, 25)},
        {"room to the right", 20, 40, "Průsečík s rovnoběžkou", 0, {}},
        {"at the window's edge", 250, 42, "Průsečík s rovnoběžkou", 0, {}},
        {"a neighbour on its right", 100, 40, "Průsečík s rovnoběžkou", 150, {}},
    };
    QWidget window;
    window.setFont(forms::WindowFont());
    window.resize(300, 30 * static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const int y = 30 * static_cast<int>(i);
        auto* button = new QPushButton(QString::fromUtf8(c.caption), &window);
        button->setGeometry(c.x, y, c.width, 25);
        QLineEdit* neighbour = nullptr;
        if (c.neighbourX > 0) {
            neighbour = new QLineEdit(&window);
            neighbour->setGeometry(c.neighbourX, y, 100, 21);
        }
        forms::FitButtonsToText(&window);
        const QRect g = button->geometry();
        EXPECT_EQ(g.y(), y);
        EXPECT_EQ(g.height(), 25);
        EXPECT_GE(g.x(), 0);
        EXPECT_LT(g.right(), window.width());
        EXPECT_TRUE(g.contains(QRect(c.x, y, c.width, 25)));
        if (neighbour != nullptr) {
            EXPECT_FALSE(g.intersects(neighbour->geometry()));
            EXPECT_GT(g.width(), c.width); // it took the free space on its left
        } else {
            const int margin =
                button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 2 * margin,
                      g.width());
        }
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(g, c.expected.translated(0, y));
        }
        if (c.x + c.width + 60 < window.width() && neighbour == nullptr) {
            EXPECT_EQ(g.x(), c.x); // room on the right: it grows only there
        }
    }
}

} // namespace

// "Rovinné souřadnice": the body's text starts a space after "Těleso:" and stays inside the
// window in a face wider than the layout's (Windows draws another one), taking a second
// line when it must.
TEST(Layout, PlaneWindowsBodyFollowsItsLabelInAWiderFace) {
    guitest::ChooseBody("WGS84");
    Form8->ComboBox1->setCurrentIndex(0);
    const QRect before = Form8->Label3->geometry();
    const int widthBefore = Form8->width();
    const QFont laidOut = Form8->font();
    QFont wider = laidOut;
    wider.setPointSizeF(laidOut.pointSizeF() * 1.5);
    Form8->setFont(wider);
    for (const int system : {3, 1, 0}) { // UTM's axes, the ETRS89 path, Bessel
        Form8->ComboBox1->setCurrentIndex(system);
        const QRect label = Form8->Label2->geometry();
        const QRect body = Form8->Label3->geometry();
        SCOPED_TRACE(Form8->Label3->text().toStdString());
        EXPECT_GE(body.left(), label.left() + Form8->Label2->sizeHint().width() +
                                   Form8->Label2->fontMetrics().horizontalAdvance(' '));
        EXPECT_LE(body.right(), Form8->width());
        EXPECT_LE(Form8->Label3->heightForWidth(body.width()), body.height());
    }
    // Back in its place and to one line; the window may have grown for the wider face (it
    // never shrinks), and the body's line reaches its right margin.
    Form8->setFont(laidOut);
    Form8->ComboBox1->setCurrentIndex(3);
    Form8->ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(Form8->Label3->pos(), before.topLeft());
    EXPECT_EQ(Form8->Label3->height(), before.height());
    EXPECT_EQ(Form8->width() - Form8->Label3->geometry().right(), widthBefore - before.right());
}

namespace {

// The controls of `window` (all depths) that a label lies on, each named once.
std::vector<std::string> Overlaps(const QWidget* window) {
    std::vector<std::string> found;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        for (const QObject* object : label->parentWidget()->children()) {
            const auto* other = qobject_cast<const QWidget*>(object);
            if (other == nullptr || other == label || other->isWindow())
                continue;
            if (label->geometry().intersects(other->geometry()))
                found.push_back(label->objectName().toStdString() + " on " +
                                other->objectName().toStdString());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Every label whose caption is cut: too narrow for its one line, too low for its face, or
// too low for the lines its wrapped text takes.
std::vector<std::string> CutLabels(const QWidget* window) {
    std::vector<std::string> cut;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const bool whole = label->wordWrap()
                               ? label->heightForWidth(label->width()) <= label->height()
                               : label->sizeHint().width() <= label->width() &&
                                     QFontMetrics(label->font()).height() <= label->height();
        if (!whole || label->geometry().bottom() >= label->parentWidget()->height())
            cut.push_back(label->objectName().toStdString() + ": " + label->text().toStdString());
    }
    return cut;
}

} // namespace

// A face taller and wider than the layout's (Wine substitutes whatever serif the machine has
// for the windows' face: 15 px lines in 13 px labels) cuts no caption and lays no label on
// another control: labels take the free rows round them, and where a note's lines need more,
// the controls below move down and the window grows. Every window anew, in such a face, the
// plane window in each of its systems with the longest body text (UTM on Bessel's axes).
TEST(Layout, LabelsStayWholeAndApartInATallerFace) {
    QFont taller("DejaVu Serif");
    taller.setPixelSize(13);
    ASSERT_GT(QFontMetrics(taller).height(), QFontMetrics(forms::WindowFont()).height());
    guitest::ChooseBody("Bessel");
    auto check = [&](QWidget& window) {
        SCOPED_TRACE(window.objectName().toStdString());
        const std::vector<std::string> laidOut = Overlaps(&window);
        const QSize before = window.size();
        window.setFont(taller);
        forms::FitLabelsToText(&window);
        forms::FitButtonsToText(&window);
        EXPECT_EQ(CutLabels(&window), std::vector<std::string>{});
        EXPECT_EQ(Overlaps(&window), laidOut);
        EXPECT_GE(window.height(), before.height());
        EXPECT_GE(window.minimumHeight(), window.height());
    };
    TForm1 main;
    check(main);
    TForm2 direct;
    check(direct);
    TForm3 area;
    check(area);
    TForm4 crossing;
    check(crossing);
    TForm5 about;
    check(about);
    TForm6 conversion;
    check(conversion);
    TForm7 inverse;
    check(inverse);
    TForm9 polygon;
    check(polygon);
    TForm10 geodesics;
    check(geodesics);
    // The plane window fits its texts to the system chosen and to the result's note.
    TForm8 plane;
    const std::vector<std::string> planeLaidOut = Overlaps(&plane);
    plane.setFont(taller);
    plane.Edit1->setText("50");
    plane.Edit2->setText("14");
    plane.Edit8->setText("300");
    guitest::ErrorCapture errors;
    for (const int system : {1, 2, 3, 0}) {
        plane.ComboBox1->setCurrentIndex(system);
        plane.Button2->click();
        SCOPED_TRACE(plane.ComboBox1->currentText().toStdString());
        EXPECT_EQ(errors.messages, QStringList());
        EXPECT_FALSE(plane.Label16->text().isEmpty() && system != 0 && system != 3);
        EXPECT_EQ(CutLabels(&plane), std::vector<std::string>{});
        EXPECT_EQ(Overlaps(&plane), planeLaidOut);
    }
}
