#include "forms/Unit6_prevod.h"

#include "angles/Dmsfunkce.h"
#include "forms/ErrorBox.h"
#include "forms/Unit1.h"
#include "geodesy/geodesy.h"
#include "platform/NumberText.h"

TForm6* Form6 = nullptr;

namespace {

QString General(double value) {
    return QString::fromStdString(platform::GeneralText(value));
}

double Number(const QLineEdit* box) {
    return platform::ParseNumber(box->text().toStdString());
}

geodesy::EllipsoidRecord ReadEllipsoid() {
    return geodesy::ReadEllipsoid(Form1->Edit1->text().toStdString(),
                                  Form1->Edit2->text().toStdString(), 1.0);
}

} // namespace

TForm6::TForm6() {
    setupUi(this);
    forms::FinishLayout(this, {Label2, Label3});
    // Esc closes the window; there is no default button, so Enter runs nothing.
    SetCancelButton(Button1);

    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    forms::ConnectHandler(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void TForm6::Button2Click() {
    const geodesy::EllipsoidRecord record = ReadEllipsoid();
    const double phi = angles::AngleTextToDegrees(Edit1->text().toStdString());
    const double lambda = angles::AngleTextToDegrees(Edit2->text().toStdString());
    const double H = Number(Edit3);
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    geodesy::GeodeticToCartesian(record, phi, lambda, H, X, Y, Z);
    Edit4->setText(General(X));
    Edit5->setText(General(Y));
    Edit6->setText(General(Z));
    ShowRadii(record, phi);
}

void TForm6::Button1Click() {
    close();
}

void TForm6::Button3Click() {
    const geodesy::EllipsoidRecord record = ReadEllipsoid();
    const double X = Number(Edit4);
    const double Y = Number(Edit5);
    const double Z = Number(Edit6);
    double phi = 0.0;
    double lambda = 0.0;
    double H = 0.0;
    geodesy::CartesianToGeodetic(record, phi, lambda, H, X, Y, Z);
    Edit1->setText(QString::fromStdString(angles::DegreesToDms(phi, 6)));
    // The longitude as the conversion gives it: already within (−180°, 180°].
    Edit2->setText(QString::fromStdString(angles::DegreesToDms(lambda, 6)));
    Edit3->setText(QString::fromStdString(platform::FixedText(H, 16, 6)));
    ShowRadii(record, phi);
}

void TForm6::ShowRadii(const geodesy::EllipsoidRecord& record, double latitude) {
    Edit7->setText(General(geodesy::MeridianRadius(record, latitude)));
    Edit8->setText(General(geodesy::PrimeVerticalRadius(record, latitude)));
    Edit9->setText(General(geodesy::MeanRadius(record, latitude)));
}
