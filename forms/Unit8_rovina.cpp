#include "forms/Unit8_rovina.h"

#include "forms/ErrorBox.h"
#include "forms/TaskBoxes.h"
#include "forms/Unit1.h"

#include <algorithm>

TForm8* Form8 = nullptr;

namespace {

// The system list's items, in the layout's order.
enum System { kSjtsk = 0, kSjtskEtrs = 1, kSjtsk05Etrs = 2, kUtm = 3 };

const char* const kConvergence =
    "γ: úhel od severu poledníku k severu sítě (S-JTSK: směr -X, UTM: směr +N), kladný "
    "k východu; azimut = směrník + γ. ";

const char* const kNotes[] = {
    "S-JTSK se počítá vždy na Besselově elipsoidu, ať je v hlavním okně zvoleno kterékoli "
    "těleso; φ, λ jsou souřadnice S-JTSK (Bessel). Oblast: 46° až 53° s. š., 10° až 25° v. d.",
    "φ, λ a elipsoidická výška h v ETRS89 (GRS80; WGS84 stejně) se převádějí na S-JTSK Y, X a "
    "normální výšku H (Bpv) jako v ČÚZK: EPSG:5226, modifikovaný Křovák, opravná tabulka "
    "v1710 a kvazigeoid CR-2005. Jen na území Česka.",
    "φ, λ a elipsoidická výška h v ETRS89 (GRS80; WGS84 stejně) se převádějí na S-JTSK/05 "
    "(EPSG:5515, Y, X včetně 5 000 000 m) převodem EPSG:5226 a modifikovaným Křovákem, "
    "normální výška H (Bpv) z kvazigeoidu CR-2005.",
    "UTM na tělese hlavního okna (na WGS84 a GRS80 je to UTM, na jiném tělese příčný "
    "Mercator s parametry UTM). Zóna s polokoulí, např. 33N; pás 80° j. š. až 84° s. š.",
};

// Which transformation gave the result, and how good it is.
const char* const kUsed[] = {
    "",
    "Převod ČÚZK (ETRF2000 ⇄ S-JTSK, varianta 2): přesnost mxy 0,025 m, na 18 listech map "
    "až 0,057 m.",
    "Převod EPSG:5226 a modifikovaný Křovák: S-JTSK/05 přesně z definice; výška H "
    "z CR-2005 asi 0,03 m.",
    "",
};

tasks::PlaneOptions Options(int system, bool gisAxes) {
    tasks::PlaneOptions options;
    options.etrs89 = system == kSjtskEtrs || system == kSjtsk05Etrs;
    options.sjtsk05 = system == kSjtsk05Etrs;
    options.gisAxes = gisAxes && system != kUtm;
    return options;
}

} // namespace

TForm8::TForm8() {
    setupUi(this);
    bodyPlace_ = Label3->geometry();
    forms::FinishLayout(this, {Label5, Label6, Label10});
    // Two directions, as in the conversion window: no default button, Esc closes.
    SetCancelButton(Button1);
    SetMapButton(ButtonMapa);
    forms::SetUpButtonKeys(this);
    forms::SetUpBoxes(this, {Edit1, Edit2});
    notation_ = forms::NotationChoice(Label4);
    forms::SplitPastedRows(this, {Edit1, Edit2, Edit8});
    forms::SplitPastedRows(this, {Edit4, Edit5, Edit9});
    forms::SplitPastedRows(this, {Edit3, Edit4, Edit5});
    ComboBox1Change();

    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Two directions and no default button: Return computes the direction of its box.
    for (QLineEdit* box : {Edit1, Edit2, Edit8})
        connect(box, &QLineEdit::returnPressed, Button2, &QPushButton::click);
    for (QLineEdit* box : {Edit3, Edit4, Edit5, Edit9})
        connect(box, &QLineEdit::returnPressed, Button3, &QPushButton::click);
    forms::ConnectHandler(ComboBox1, &QComboBox::currentIndexChanged, this,
                          [this] { ComboBox1Change(); });
    forms::ConnectHandler(ComboBox2, &QComboBox::currentIndexChanged, this,
                          [this] { ClearResults(); });
    forms::ConnectHandler(CheckBox1, &QCheckBox::toggled, this, [this] {
        ClearResults();
        ShowSystem();
    });
}

// The body shown follows the main window's, which may have changed while this was closed;
// a result on another body than the one now shown goes.
void TForm8::setVisible(bool visible) {
    if (visible) {
        const QString body = Label3->text();
        ShowSystem();
        if (Label3->text() != body)
            ClearResults();
    }
    forms::TaskDialog::setVisible(visible);
}

// The body's text follows "Těleso:" a space after it, whatever the width of the face that
// draws them, and takes a second line rather than run past the window's edge; the lines
// take the free rows round it, never the check box's below.
void TForm8::PlaceBodyLabel() {
    constexpr int kRightMargin = 23; // as the boxes' right edges
    const int left = std::max(bodyPlace_.x(), Label2->x() + Label2->sizeHint().width() +
                                                  Label2->fontMetrics().horizontalAdvance(' '));
    const int width = this->width() - kRightMargin - left;
    const bool fits = Label3->fontMetrics().horizontalAdvance(Label3->text()) <= width;
    Label3->setWordWrap(!fits);
    Label3->setGeometry(left, bodyPlace_.y(), width, bodyPlace_.height());
    forms::GrowToHeight(Label3, fits ? Label3->sizeHint().height() : Label3->heightForWidth(width));
}

bool TForm8::Utm() const {
    return ComboBox1->currentIndex() == kUtm;
}

// Results of a computation that returned, and the boxes they went to.
void TForm8::Show(const tasks::Results& results, std::vector<QLineEdit*> boxes) {
    results_ = boxes;
    forms::ShowResults(results, boxes);
}

// Before a computation: the previous results go, and what this one writes, so that an
// error leaves no answer beside the new input; the boxes it reads stay.
void TForm8::ClearBefore(std::initializer_list<QLineEdit*> reads,
                         std::initializer_list<QLineEdit*> writes) {
    std::vector<QLineEdit*> gone = results_;
    gone.insert(gone.end(), writes.begin(), writes.end());
    for (QLineEdit* box : gone)
        if (std::find(reads.begin(), reads.end(), box) == reads.end())
            box->clear();
    results_.clear();
    Label16->clear();
    ForgetMap();
}

void TForm8::ClearResults() {
    for (QLineEdit* box : results_)
        box->clear();
    results_.clear();
    Label16->clear();
    ForgetMap();
}

void TForm8::ComboBox1Change() {
    ClearResults();
    ShowSystem();
    // A greyed box shows nothing: a value there would belong to no input.
    for (QLineEdit* box : {Edit3, Edit8, Edit9})
        if (!box->isEnabled())
            box->clear();
}

void TForm8::ShowSystem() {
    const int system = ComboBox1->currentIndex();
    const bool utm = system == kUtm;
    const bool etrs = Options(system, false).etrs89;
    const bool gis = CheckBox1->isChecked() && !utm;
    // S-JTSK is Bessel's whatever the main window holds; UTM takes the main window's axes.
    Label3->setText(utm ? "a = " + Form1->Edit1->text() + " m, b = " + Form1->Edit2->text() + " m"
                    : etrs ? "GRS80 (ETRS89) → Bessel (S-JTSK)"
                           : "Bessel");
    Label8->setText(utm || gis ? "E" : "Y");
    Label9->setText(utm || gis ? "N" : "X");
    CheckBox1->setEnabled(!utm);
    for (QWidget* zone : std::initializer_list<QWidget*>{Label7, Edit3, Label12, ComboBox2})
        zone->setEnabled(utm);
    for (QWidget* height : std::initializer_list<QWidget*>{Label14, Edit8, Label15, Edit9})
        height->setEnabled(etrs);

    Label13->setText(QString(kConvergence) + kNotes[system < 0 ? 0 : system]);
    FitTexts();
}

// The notes' lines and the body's text take the room their face needs.
void TForm8::FitTexts() {
    forms::FitLabelsToText(this);
    PlaceBodyLabel();
}

void TForm8::ShowUsed(int system) {
    Label16->setText(kUsed[system]);
    FitTexts();
}

// A point's formulas: instant, no progress dialog.
void TForm8::Button2Click() {
    const int system = ComboBox1->currentIndex();
    tasks::PlaneOptions options = Options(system, CheckBox1->isChecked());
    options.zone = ComboBox2->currentIndex(); // the list: by longitude, then 1 to 60
    const tasks::Notation notation = forms::NotationOf(notation_);
    tasks::Geometry geometry;
    if (Utm()) {
        ClearBefore({Edit1, Edit2}, {Edit3, Edit4, Edit5, Edit6, Edit7});
        forms::NamedBoxReader reader({{Edit1, "φ"}, {Edit2, "λ"}}, notation);
        Show(tasks::ToUtm(reader, options, geometry), {Edit3, Edit4, Edit5, Edit6, Edit7});
    } else if (options.etrs89) {
        ClearBefore({Edit1, Edit2, Edit8}, {Edit4, Edit5, Edit9, Edit6, Edit7});
        forms::NamedBoxReader reader({{Edit1, "φ"}, {Edit2, "λ"}, {Edit8, "h"}}, notation);
        Show(tasks::ToSjtsk(reader, options, geometry), {Edit4, Edit5, Edit9, Edit6, Edit7});
    } else {
        ClearBefore({Edit1, Edit2}, {Edit4, Edit5, Edit6, Edit7});
        forms::NamedBoxReader reader({{Edit1, "φ"}, {Edit2, "λ"}}, notation);
        Show(tasks::ToSjtsk(reader, options, geometry), {Edit4, Edit5, Edit6, Edit7});
    }
    ShowUsed(system);
    ShowOnMap(std::move(geometry), Label3->text());
}

void TForm8::Button3Click() {
    const int system = ComboBox1->currentIndex();
    const tasks::PlaneOptions options = Options(system, CheckBox1->isChecked());
    const tasks::Notation notation = forms::NotationOf(notation_);
    const char* y = Label8->text() == "E" ? "E" : "Y";
    const char* x = Label9->text() == "N" ? "N" : "X";
    tasks::Geometry geometry;
    if (Utm()) {
        ClearBefore({Edit3, Edit4, Edit5}, {Edit1, Edit2, Edit6, Edit7});
        forms::NamedBoxReader reader({{Edit3, "Zóna"}, {Edit4, y}, {Edit5, x}}, notation);
        Show(tasks::FromUtm(reader, options, geometry), {Edit1, Edit2, Edit6, Edit7});
    } else if (options.etrs89) {
        ClearBefore({Edit4, Edit5, Edit9}, {Edit1, Edit2, Edit8, Edit6, Edit7});
        forms::NamedBoxReader reader({{Edit4, y}, {Edit5, x}, {Edit9, "H"}}, notation);
        Show(tasks::FromSjtsk(reader, options, geometry), {Edit1, Edit2, Edit8, Edit6, Edit7});
    } else {
        ClearBefore({Edit4, Edit5}, {Edit1, Edit2, Edit6, Edit7});
        forms::NamedBoxReader reader({{Edit4, y}, {Edit5, x}}, notation);
        Show(tasks::FromSjtsk(reader, options, geometry), {Edit1, Edit2, Edit6, Edit7});
    }
    ShowUsed(system);
    ShowOnMap(std::move(geometry), Label3->text());
}

void TForm8::Button1Click() {
    close();
}
