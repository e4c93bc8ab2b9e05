#include "forms/Unit10_geodetiky.h"

#include "forms/ErrorBox.h"
#include "forms/TaskBoxes.h"

TForm10* Form10 = nullptr;

TForm10::TForm10() {
    setupUi(this);
    forms::FinishLayout(this, {Label4, Label5, Label6, Label7, Label9, Label10, Label11, Label12,
                               Label13, Label14, Label15, Label16});
    SetCancelButton(Button1);
    SetMapButton(ButtonMapa);
    forms::SetUpButtonKeys(this);
    forms::SetUpBoxes(this, {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6});
    notation_ = forms::NotationChoice(Label1);
    forms::SplitPastedRows(this, {Edit1, Edit2, Edit3});
    forms::SplitPastedRows(this, {Edit4, Edit5, Edit6});

    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// A result computed on another body than the main window's present one goes (the typed
// geodesics stay).
void TForm10::setVisible(bool visible) {
    if (visible && BodyChangedSinceResult()) {
        for (QLineEdit* box : {Edit10, Edit11, Edit12, Edit13, Edit14, Edit15})
            box->clear();
        ForgetMap();
    }
    forms::TaskDialog::setVisible(visible);
}

// A few steps of an iteration: instant, no progress dialog. An error leaves no previous
// answer beside the new input, in the boxes
// or on the map.
void TForm10::Button2Click() {
    for (QLineEdit* box : {Edit10, Edit11, Edit12, Edit13, Edit14, Edit15})
        box->clear();
    ForgetMap();
    forms::NamedBoxReader reader(
        {{Edit1, "φ₁"}, {Edit2, "λ₁"}, {Edit3, "α₁"}, {Edit4, "φ₂"}, {Edit5, "λ₂"}, {Edit6, "α₂"}},
        forms::NotationOf(notation_));
    tasks::Geometry geometry;
    forms::ShowResults(tasks::Crossing(reader, geometry),
                       {Edit10, Edit11, Edit12, Edit13, Edit14, Edit15});
    ShowOnMap(std::move(geometry));
}

void TForm10::Button1Click() {
    close();
}
