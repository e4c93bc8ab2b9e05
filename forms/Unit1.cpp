/*
 * Runs the main window: picking a body writes its axes into a and b, and the buttons open the
 * other windows. Those two boxes are shared state, since the task windows' readers take the
 * ellipsoid from here when they compute. The button handlers use the global window pointers, so
 * all the windows must have been created before the first click.
 */
#include "forms/Unit1.h"

#include "forms/ErrorBox.h"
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
#include "tasks/tasks.h"

#include <string>

TForm1* Form1 = nullptr;

TForm1::TForm1() {
    setupUi(this);
    forms::FinishLayout(this);
    forms::SetUpButtonKeys(this);
    forms::SetUpBoxes(this);
    // A filled QComboBox starts on its first item; -1 leaves no body chosen. The activated signal
    // answers only the user, so a preset item would not fill a and b.
    ComboBox1->setCurrentIndex(-1);

    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    forms::ConnectHandler(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    forms::ConnectHandler(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    forms::ConnectHandler(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    forms::ConnectHandler(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    forms::ConnectHandler(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    forms::ConnectHandler(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    forms::ConnectHandler(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    // Every choice the user makes, also of the body already shown, refills a and b.
    forms::ConnectHandler(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
}

void TForm1::setVisible(bool visible) {
    // Centres only when going from hidden to shown, so a repeated call does not move a window the
    // user has placed.
    if (visible && !isVisible())
        forms::CentreOnDesktop(this);
    QWidget::setVisible(visible);
}

void TForm1::Button4Click() {
    close();
}

// The task windows are modal; what they return is of no interest here.
void TForm1::Button1Click() {
    Form2->exec();
}
void TForm1::Button2Click() {
    Form3->exec();
}
void TForm1::Button3Click() {
    Form4->exec();
}
void TForm1::Button5Click() {
    Form5->exec();
}
void TForm1::Button6Click() {
    Form6->exec();
}
void TForm1::Button7Click() {
    Form7->exec();
}
// From here the numbers do not run in step: Button8 opens Form9, Button9 opens Form10 and Button10
// opens Form8.
void TForm1::Button8Click() {
    Form9->exec();
}
void TForm1::Button9Click() {
    Form10->exec();
}
void TForm1::Button10Click() {
    Form8->exec();
}

// The item's text is the lookup key, so a body renamed in the layout must be renamed in the tasks'
// list too.
void TForm1::ComboBox1Change() {
    // The list's items are the window's layout; their axes are the tasks' list of bodies.
    const tasks::Body& body = tasks::BodyNamed(ComboBox1->currentText().toStdString());
    Edit1->setText(QString::fromStdString(tasks::AxisText(body.a)));
    Edit2->setText(QString::fromStdString(tasks::AxisText(body.b)));
}
