/*
 * Computes the quadrangle's area from four boxes into one and passes its outline to the map.
 */
#include "forms/Unit3_plocha.h"

#include "forms/ErrorBox.h"
#include "forms/TaskBoxes.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() {
    setupUi(this);
    forms::FinishLayout(this, {Label3, Label9, Label5, Label4});
    SetCancelButton(Button1);
    SetMapButton(ButtonMapa);
    forms::SetUpButtonKeys(this);
    forms::SetUpBoxes(this, {Edit1, Edit2, Edit3, Edit4});

    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm3::Button2Click() {
    forms::BoxReader reader{Edit1, Edit2, Edit3, Edit4};
    tasks::Geometry geometry;
    // The task runs first, as the argument, and fills the geometry. If it fails, the exception
    // skips the map step below.
    forms::ShowResults(tasks::Area(reader, geometry), {Edit5});
    ShowOnMap(std::move(geometry));
}

void TForm3::Button1Click() {
    close();
}
