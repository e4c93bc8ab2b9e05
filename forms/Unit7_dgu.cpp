#include "forms/Unit7_dgu.h"

#include "forms/ErrorBox.h"
#include "forms/TaskBoxes.h"

TForm7* Form7 = nullptr;

TForm7::TForm7() {
    setupUi(this);
    forms::FinishLayout(this, {Label4, Label5, Label6, Label7, Label2, Label3});
    SetCancelButton(Button1);
    SetMapButton(ButtonMapa);
    forms::SetUpButtonKeys(this);
    forms::SetUpBoxes(this, {Edit1, Edit2, Edit3, Edit4});
    notation_ = forms::NotationChoice(Label1);
    forms::SplitPastedRows(this, {Edit1, Edit2});
    forms::SplitPastedRows(this, {Edit3, Edit4});

    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// Instant, unlike the direct problem's march: no progress dialog. An error leaves no
// previous answer beside the new input, in the boxes
// or on the map.
void TForm7::Button2Click() {
    for (QLineEdit* box : {Edit10, Edit11, Edit12})
        box->clear();
    ForgetMap();
    forms::NamedBoxReader reader({{Edit1, "φ₁"}, {Edit2, "λ₁"}, {Edit3, "φ₂"}, {Edit4, "λ₂"}},
                                 forms::NotationOf(notation_));
    tasks::Geometry geometry;
    forms::ShowResults(tasks::Inverse(reader, geometry), {Edit10, Edit11, Edit12});
    ShowOnMap(std::move(geometry));
}

void TForm7::Button1Click() {
    close();
}
