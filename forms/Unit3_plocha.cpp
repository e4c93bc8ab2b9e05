#include "forms/Unit3_plocha.h"

#include "angles/Dmsfunkce.h"
#include "forms/ErrorBox.h"
#include "forms/Unit1.h"
#include "geodesy/geodesy.h"
#include "platform/NumberText.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() {
    setupUi(this);
    forms::FinishLayout(this, {Label3, Label9, Label5, Label4});
    SetCancelButton(Button1);

    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm3::Button2Click() {
    // The record holds kilometres, so the area comes out in km².
    const geodesy::EllipsoidRecord record = geodesy::ReadEllipsoid(
        Form1->Edit1->text().toStdString(), Form1->Edit2->text().toStdString(), 0.001);
    const double phiA = angles::AngleTextToDegrees(Edit1->text().toStdString());
    const double phiB = angles::AngleTextToDegrees(Edit2->text().toStdString());
    const double lambdaA = angles::AngleTextToDegrees(Edit3->text().toStdString());
    const double lambdaB = angles::AngleTextToDegrees(Edit4->text().toStdString());
    const double area = geodesy::QuadrangleArea(record, phiA, phiB, lambdaA, lambdaB);
    Edit5->setText(QString::fromStdString(platform::GeneralText(area)));
}

void TForm3::Button1Click() {
    close();
}
