#include "forms/Unit3_plocha.h"

#include "forms/BoxText.h"
#include "forms/ErrorBox.h"
#include "geodesy/geodesy.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() {
    setupUi(this);
    forms::FinishLayout(this, {Label3, Label9, Label5, Label4});
    SetCancelButton(Button1);
    forms::SetUpButtonKeys(this, Button2);
    forms::SetUpBoxes(this, {Edit1, Edit2, Edit3, Edit4});

    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm3::Button2Click() {
    // The record holds kilometres, so the area comes out in km².
    const geodesy::EllipsoidRecord record = forms::ReadMainEllipsoid(0.001);
    const double phiA = forms::AngleOf(Edit1);
    const double phiB = forms::AngleOf(Edit2);
    const double lambdaA = forms::AngleOf(Edit3);
    const double lambdaB = forms::AngleOf(Edit4);
    const double area = geodesy::QuadrangleArea(record, phiA, phiB, lambdaA, lambdaB);
    Edit5->setText(forms::GeneralText(area));
}

void TForm3::Button1Click() {
    close();
}
