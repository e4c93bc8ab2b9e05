#include "forms/Unit6_prevod.h"

#include "forms/BoxText.h"
#include "forms/ErrorBox.h"
#include "geodesy/geodesy.h"
#include "platform/NumberText.h"

TForm6* Form6 = nullptr;

TForm6::TForm6() {
    setupUi(this);
    forms::FinishLayout(this, {Label2, Label3});
    // Esc closes the window; there is no default button, so Enter in a box runs nothing.
    SetCancelButton(Button1);
    forms::SetUpButtonKeys(this);
    forms::SetUpBoxes(this, {Edit1, Edit2});

    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    forms::ConnectHandler(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void TForm6::Button2Click() {
    const geodesy::EllipsoidRecord record = forms::ReadMainEllipsoid(1.0);
    const double phi = forms::AngleOf(Edit1);
    const double lambda = forms::AngleOf(Edit2);
    const double H = forms::NumberOf(Edit3);
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    geodesy::GeodeticToCartesian(record, phi, lambda, H, X, Y, Z);
    Edit4->setText(forms::GeneralText(X));
    Edit5->setText(forms::GeneralText(Y));
    Edit6->setText(forms::GeneralText(Z));
    ShowRadii(record, phi);
}

void TForm6::Button1Click() {
    close();
}

void TForm6::Button3Click() {
    const geodesy::EllipsoidRecord record = forms::ReadMainEllipsoid(1.0);
    const double X = forms::NumberOf(Edit4);
    const double Y = forms::NumberOf(Edit5);
    const double Z = forms::NumberOf(Edit6);
    double phi = 0.0;
    double lambda = 0.0;
    double H = 0.0;
    geodesy::CartesianToGeodetic(record, phi, lambda, H, X, Y, Z);
    Edit1->setText(forms::DmsText(phi, 6));
    // The longitude as the conversion gives it: already within (−180°, 180°].
    Edit2->setText(forms::DmsText(lambda, 6));
    Edit3->setText(QString::fromStdString(platform::FixedText(H, 16, 6)));
    ShowRadii(record, phi);
}

void TForm6::ShowRadii(const geodesy::EllipsoidRecord& record, double latitude) {
    Edit7->setText(forms::GeneralText(geodesy::MeridianRadius(record, latitude)));
    Edit8->setText(forms::GeneralText(geodesy::PrimeVerticalRadius(record, latitude)));
    Edit9->setText(forms::GeneralText(geodesy::MeanRadius(record, latitude)));
}
