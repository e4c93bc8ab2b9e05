#include "forms/Unit2_pgu.h"

#include "angles/Dmsfunkce.h"
#include "forms/ComputationProgress.h"
#include "forms/ErrorBox.h"
#include "forms/Unit1.h"
#include "geodesy/geodesy.h"
#include "platform/NumberText.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() {
    setupUi(this);
    forms::FinishLayout(this, {Label4, Label5, Label6, Label2, Label3, Label12});
    SetCancelButton(Button1);

    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm2::Button2Click() {
    geodesy::EllipsoidRecord record = geodesy::ReadEllipsoid(
        Form1->Edit1->text().toStdString(), Form1->Edit2->text().toStdString(), 1.0);
    const double phi1 = angles::AngleTextToDegrees(Edit1->text().toStdString());
    const double lambda1 = angles::AngleTextToDegrees(Edit2->text().toStdString());
    const double alpha1 = angles::AngleTextToDegrees(Edit3->text().toStdString());
    const double s = platform::ParseNumber(Edits->text().toStdString());
    {
        // A long distance shows a progress dialog; cancelling it throws platform::Aborted.
        forms::ComputationProgress progress(this);
        geodesy::DirectProblem(record, phi1, lambda1, alpha1, s, progress.Callback());
    }
    Edit10->setText(QString::fromStdString(angles::DegreesToDms(geodesy::RadToDeg(record.phi), 6)));
    geodesy::NormalizeLongitude(record);
    Edit11->setText(
        QString::fromStdString(angles::DegreesToDms(geodesy::RadToDeg(record.lambda), 6)));
    Edit12->setText(
        QString::fromStdString(angles::DegreesToDms(geodesy::RadToDeg(record.alpha), 6)));
}

void TForm2::Button1Click() {
    close();
}
