#include "forms/Unit1.h"

#include "forms/ErrorBox.h"
#include "forms/Unit2_pgu.h"
#include "forms/Unit3_plocha.h"
#include "forms/Unit4_rovnik.h"
#include "forms/Unit5_oprogramu.h"
#include "forms/Unit6_prevod.h"
#include "forms/WindowKit.h"
#include "platform/NumberText.h"

#include <string>

TForm1* Form1 = nullptr;

TForm1::TForm1() {
    setupUi(this);
    forms::FinishLayout(this);
    forms::SetUpButtonKeys(this);
    forms::SetUpBoxes(this);
    ComboBox1->setCurrentIndex(-1);

    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    forms::ConnectHandler(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    forms::ConnectHandler(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    forms::ConnectHandler(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    // Every choice the user makes, also of the body already shown, refills a and b.
    forms::ConnectHandler(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
}

void TForm1::setVisible(bool visible) {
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

void TForm1::ComboBox1Change() {
    const std::string body = ComboBox1->currentText().toStdString();
    std::string a;
    std::string b;
    if (body == "Bessel") {
        a = platform::GeneralText(6377397.15508);
        b = platform::GeneralText(6356078.9629);
    } else if (body == "Krasovský") {
        a = platform::IntegerText(6378245);
        b = platform::GeneralText(6356863.01877);
    } else if (body == "Hayford") {
        a = platform::IntegerText(6378388);
        b = platform::GeneralText(6356911.94613);
    } else if (body == "GRS80") {
        a = platform::IntegerText(6378137);
        b = platform::GeneralText(6356752.31414);
    } else if (body == "WGS84") {
        a = platform::IntegerText(6378137);
        b = platform::GeneralText(6356752.31425);
    } else {
        // The sphere, and anything else the list might hold.
        a = platform::IntegerText(6378000);
        b = platform::IntegerText(6378000);
    }
    Edit1->setText(QString::fromStdString(a));
    Edit2->setText(QString::fromStdString(b));
}
