#include "forms/Unit9_mnohouhelnik.h"

#include "forms/ErrorBox.h"

TForm9* Form9 = nullptr;

TForm9::TForm9() {
    setupUi(this);
    forms::FinishLayout(this);
    SetCancelButton(Button1);
    forms::SetUpButtonKeys(this);
    forms::SetUpBoxes(this);

    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm9::Button2Click() {}

void TForm9::Button1Click() {
    close();
}
