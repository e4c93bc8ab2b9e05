/*
 * Answers three questions about one geodesic, each with its own button. The handlers share the
 * first three input boxes and write to the same four result boxes, so a new answer takes the place
 * of the last one, whichever button gave it. Each then passes its geometry to the map, unless the
 * task failed.
 */
#include "forms/Unit4_rovnik.h"

#include "forms/ErrorBox.h"
#include "forms/TaskBoxes.h"

TForm4* Form4 = nullptr;

TForm4::TForm4() {
    setupUi(this);
    forms::FinishLayout(this, {Label4, Label5, Label6, Label7, Label8, Label9});
    SetCancelButton(Button1);
    SetMapButton(ButtonMapa);
    SetMapButton(ButtonMapa);
    SetMapButton(ButtonMapa);
    forms::SetUpButtonKeys(this);
    forms::SetUpBoxes(this, {Edit1, Edit2, Edit3, Edit4, Edit5});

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
    forms::BoxReader reader{Edit1, Edit2, Edit3, Edit4};
    tasks::Geometry geometry;
    forms::ShowResults(tasks::Parallel(reader, geometry), {Edit10, Edit11, Edit12, Edit13});
    ShowOnMap(std::move(geometry));
}

void TForm4::Button3Click() {
    // The fourth value is the meridian's box, Edit5, where the parallel's handler lists Edit4.
    forms::BoxReader reader{Edit1, Edit2, Edit3, Edit5};
    tasks::Geometry geometry;
    forms::ShowResults(tasks::Meridian(reader, geometry), {Edit10, Edit11, Edit12, Edit13});
    ShowOnMap(std::move(geometry));
}

void TForm4::Button4Click() {
    // The vertex follows from the geodesic alone, so no fourth box is listed; a task asking for
    // one would get std::out_of_range.
    forms::BoxReader reader{Edit1, Edit2, Edit3};
    tasks::Geometry geometry;
    forms::ShowResults(tasks::Vertex(reader, geometry), {Edit10, Edit11, Edit12, Edit13});
    ShowOnMap(std::move(geometry));
}
