#include "forms/Unit2_pgu.h"

#include "forms/BoxText.h"
#include "forms/ComputationProgress.h"
#include "forms/ErrorBox.h"
#include "geodesy/geodesy.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() {
    setupUi(this);
    forms::FinishLayout(this, {Label4, Label5, Label6, Label2, Label3, Label12});
    SetCancelButton(Button1);
    forms::SetUpButtonKeys(this, Button2);
    forms::SetUpBoxes(this, {Edit1, Edit2, Edit3});

    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm2::Button2Click() {
    geodesy::EllipsoidRecord record = forms::ReadMainEllipsoid(1.0);
    const double phi1 = forms::AngleOf(Edit1);
    const double lambda1 = forms::AngleOf(Edit2);
    const double alpha1 = forms::AngleOf(Edit3);
    const double s = forms::NumberOf(Edits);
    {
        // A long distance shows a progress dialog; cancelling it throws platform::Aborted.
        forms::ComputationProgress progress(this);
        geodesy::DirectProblem(record, phi1, lambda1, alpha1, s, progress.Callback());
    }
    Edit10->setText(forms::DmsText(geodesy::RadToDeg(record.phi), 6));
    geodesy::NormalizeLongitude(record);
    Edit11->setText(forms::DmsText(geodesy::RadToDeg(record.lambda), 6));
    Edit12->setText(forms::DmsText(geodesy::RadToDeg(record.alpha), 6));
}

void TForm2::Button1Click() {
    close();
}
