#include "forms/Unit4_rovnik.h"

#include "angles/Dmsfunkce.h"
#include "forms/ErrorBox.h"
#include "forms/Unit1.h"
#include "geodesy/geodesy.h"
#include "platform/NumberText.h"

TForm4* Form4 = nullptr;

namespace {

double Angle(const QLineEdit* box) {
    return angles::AngleTextToDegrees(box->text().toStdString());
}

QString Dms(double radians) {
    return QString::fromStdString(angles::DegreesToDms(geodesy::RadToDeg(radians), 4));
}

} // namespace

TForm4::TForm4() {
    setupUi(this);
    forms::FinishLayout(this, {Label4, Label5, Label6, Label7, Label8, Label9});
    SetCancelButton(Button1);

    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    forms::ConnectHandler(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

void TForm4::Button1Click() {
    close();
}

// Each handler reads only its own boxes: the parallel's button never looks at the
// meridian's box and the other way round.
void TForm4::Button2Click() {
    geodesy::EllipsoidRecord record = ReadEllipsoid();
    const double phi = Angle(Edit1);
    const double lambda = Angle(Edit2);
    const double alpha = Angle(Edit3);
    const double phiT = Angle(Edit4);
    geodesy::IntersectParallel(record, phi, lambda, alpha, phiT);
    ShowResult(record);
}

void TForm4::Button3Click() {
    geodesy::EllipsoidRecord record = ReadEllipsoid();
    const double phi = Angle(Edit1);
    const double lambda = Angle(Edit2);
    const double alpha = Angle(Edit3);
    const double lambdaT = Angle(Edit5);
    geodesy::IntersectMeridian(record, phi, lambda, alpha, lambdaT);
    ShowResult(record);
}

void TForm4::Button4Click() {
    geodesy::EllipsoidRecord record = ReadEllipsoid();
    const double phi = Angle(Edit1);
    const double lambda = Angle(Edit2);
    const double alpha = Angle(Edit3);
    geodesy::NorthernmostPoint(record, phi, lambda, alpha);
    ShowResult(record);
}

geodesy::EllipsoidRecord TForm4::ReadEllipsoid() const {
    return geodesy::ReadEllipsoid(Form1->Edit1->text().toStdString(),
                                  Form1->Edit2->text().toStdString(), 1.0);
}

void TForm4::ShowResult(geodesy::EllipsoidRecord& record) {
    Edit10->setText(Dms(record.phi));
    geodesy::NormalizeLongitude(record);
    Edit11->setText(Dms(record.lambda));
    Edit12->setText(Dms(record.alpha));
    Edit13->setText(QString::fromStdString(platform::GeneralText(record.s)));
}
