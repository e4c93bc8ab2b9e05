/*
 * Solves the direct problem from the window's boxes: the task fills both the results and the
 * geometry, the results go to the boxes and the geometry to the map.
 */
#include "forms/Unit2_pgu.h"

#include "forms/ComputationProgress.h"
#include "forms/ErrorBox.h"
#include "forms/TaskBoxes.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() {
    setupUi(this);
    forms::FinishLayout(this, {Label4, Label5, Label6, Label2, Label3, Label12});
    SetCancelButton(Button1);
    SetMapButton(ButtonMapa);
    forms::SetUpButtonKeys(this);
    forms::SetUpBoxes(this, {Edit1, Edit2, Edit3});

    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm2::Button2Click() {
    forms::BoxReader reader{Edit1, Edit2, Edit3, Edits};
    tasks::Results results;
    tasks::Geometry geometry;
    {
        // A long distance shows a progress dialog; cancelling it throws platform::Aborted.
        forms::ComputationProgress progress(this);
        // The results are declared outside this block to outlive the progress object, which is
        // gone before they are shown. A cancelled run throws past both steps below.
        results = tasks::Direct(reader, progress.Callback(), geometry);
    }
    forms::ShowResults(results, {Edit10, Edit11, Edit12});
    ShowOnMap(std::move(geometry));
}

void TForm2::Button1Click() {
    close();
}
