/*
 * Runs the conversion window in both directions over one set of boxes: what one direction writes,
 * the other reads, so a result can be converted straight back. Button2 reads Edit1 to Edit3 and
 * Button3 reads Edit4 to Edit6; both also write Edit7 to Edit9. Each computation fills its boxes
 * first and then hands its geometry to the map.
 */
#include "forms/Unit6_prevod.h"

#include "forms/ErrorBox.h"
#include "forms/TaskBoxes.h"

TForm6* Form6 = nullptr;

TForm6::TForm6() {
    setupUi(this);
    forms::FinishLayout(this, {Label2, Label3});
    // Esc closes the window; there is no default button, so Enter in a box runs nothing.
    SetCancelButton(Button1);
    SetMapButton(ButtonMapa);
    forms::SetUpButtonKeys(this);
    forms::SetUpBoxes(this, {Edit1, Edit2});

    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    forms::ConnectHandler(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void TForm6::Button2Click() {
    forms::BoxReader reader{Edit1, Edit2, Edit3};
    tasks::Geometry geometry;
    // The call fills `geometry` as well as returning the results, so it has to finish before the
    // move below.
    forms::ShowResults(tasks::ToCartesian(reader, geometry),
                       {Edit4, Edit5, Edit6, Edit7, Edit8, Edit9});
    ShowOnMap(std::move(geometry));
}

void TForm6::Button1Click() {
    close();
}

void TForm6::Button3Click() {
    forms::BoxReader reader{Edit4, Edit5, Edit6};
    tasks::Geometry geometry;
    forms::ShowResults(tasks::FromCartesian(reader, geometry),
                       {Edit1, Edit2, Edit3, Edit7, Edit8, Edit9});
    ShowOnMap(std::move(geometry));
}
