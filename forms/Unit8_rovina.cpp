#include "forms/Unit8_rovina.h"

#include "forms/ErrorBox.h"
#include "forms/TaskBoxes.h"
#include "forms/Unit1.h"

TForm8* Form8 = nullptr;

namespace {

// The system list's items, in the layout's order.
enum System { kSjtsk = 0, kSjtskEtrs = 1, kUtm = 2 };

const char* const kConvergence =
    "γ: úhel od severu poledníku k severu sítě (S-JTSK: směr -X, UTM: směr +N), kladný "
    "k východu; azimut = směrník + γ. ";

const char* const kNotes[] = {
    "S-JTSK se počítá vždy na Besselově elipsoidu, ať je v hlavním okně zvoleno kterékoli "
    "těleso; φ, λ jsou souřadnice S-JTSK (Bessel). Oblast: 46° až 53° s. š., 10° až 25° v. d.",
    "φ, λ v ETRS89 (GRS80; WGS84 stejně) se převádějí do S-JTSK převodem EPSG:1622, přesným "
    "asi na 1 m: přesný státní převod potřebuje opravnou síť, kterou program nemá.",
    "UTM na tělese hlavního okna (na WGS84 a GRS80 je to UTM, na jiném tělese příčný "
    "Mercator s parametry UTM). Zóna s polokoulí, např. 33N; pás 80° j. š. až 84° s. š.",
};

} // namespace

TForm8::TForm8() {
    setupUi(this);
    forms::FinishLayout(this, {Label5, Label6, Label10});
    // Two directions, as in the conversion window: no default button, Esc closes.
    SetCancelButton(Button1);
    SetMapButton(ButtonMapa);
    forms::SetUpButtonKeys(this);
    forms::SetUpBoxes(this, {Edit1, Edit2});
    ComboBox1Change();

    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    forms::ConnectHandler(ComboBox1, &QComboBox::currentIndexChanged, this,
                          [this] { ComboBox1Change(); });
}

// The body shown follows the main window's, which may have changed while this was closed.
void TForm8::setVisible(bool visible) {
    if (visible)
        ComboBox1Change();
    forms::TaskDialog::setVisible(visible);
}

bool TForm8::Utm() const {
    return ComboBox1->currentIndex() == kUtm;
}

void TForm8::ComboBox1Change() {
    const int system = ComboBox1->currentIndex();
    const bool utm = system == kUtm;
    // S-JTSK is Bessel's whatever the main window holds; UTM takes the main window's axes.
    Label3->setText(utm ? "a = " + Form1->Edit1->text() + " m, b = " + Form1->Edit2->text() + " m"
                    : system == kSjtskEtrs ? "Bessel (S-JTSK), ETRS89 na GRS80"
                                           : "Bessel");
    Label8->setText(utm ? "E" : "Y");
    Label9->setText(utm ? "N" : "X");
    for (QWidget* zone : std::initializer_list<QWidget*>{Label7, Edit3, Label12, ComboBox2})
        zone->setEnabled(utm);
    Label13->setText(QString(kConvergence) + kNotes[system < 0 ? 0 : system]);
    forms::FitLabelsToText(this);
}

// A point's formulas: instant, no progress dialog.
void TForm8::Button2Click() {
    tasks::PlaneOptions options;
    options.etrs89 = ComboBox1->currentIndex() == kSjtskEtrs;
    options.zone = ComboBox2->currentIndex(); // the list: by longitude, then 1 to 60
    forms::BoxReader reader{Edit1, Edit2};
    tasks::Geometry geometry;
    if (Utm())
        forms::ShowResults(tasks::ToUtm(reader, options, geometry),
                           {Edit3, Edit4, Edit5, Edit6, Edit7});
    else
        forms::ShowResults(tasks::ToSjtsk(reader, options, geometry), {Edit4, Edit5, Edit6, Edit7});
    ShowOnMap(std::move(geometry), Label3->text());
}

void TForm8::Button3Click() {
    tasks::PlaneOptions options;
    options.etrs89 = ComboBox1->currentIndex() == kSjtskEtrs;
    tasks::Geometry geometry;
    if (Utm()) {
        forms::BoxReader reader{Edit3, Edit4, Edit5};
        forms::ShowResults(tasks::FromUtm(reader, options, geometry), {Edit1, Edit2, Edit6, Edit7});
    } else {
        forms::BoxReader reader{Edit4, Edit5};
        forms::ShowResults(tasks::FromSjtsk(reader, options, geometry),
                           {Edit1, Edit2, Edit6, Edit7});
    }
    ShowOnMap(std::move(geometry), Label3->text());
}

void TForm8::Button1Click() {
    close();
}
