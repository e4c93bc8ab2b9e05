/*
 * Shows a task's result on a map and saves the current view as a picture. The drawing, zooming and
 * panning are the map view's; this window passes it the content and the projection and shows the
 * place it reports. The status label is shared: it holds either the place under the cursor or the
 * path of the last saved picture, whichever came later.
 */
#include "forms/Unit11_mapa.h"

#include "forms/ErrorBox.h"
#include "forms/WindowKit.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QSaveFile>

// Qt::Window makes this a window of its own although it has a parent, which still owns and deletes
// it.
TForm11::TForm11(QWidget* taskWindow) : QWidget(taskWindow, Qt::Window) {
    setupUi(this);
    setFont(forms::WindowFont());
    // The title is copied once, so the task window must have its own title by now.
    setWindowTitle(QStringLiteral("Mapa – ") + taskWindow->windowTitle());
    MapView1->onPlace = [this](std::optional<geodesy::GeoPoint> place) {
        Label2->setText(place ? forms::PlaceText(*place) : QString());
        // Otherwise the path of a saved picture would stay as the tooltip of a place.
        Label2->setToolTip(QString());
    };
    forms::ConnectHandler(ComboBox1, &QComboBox::currentIndexChanged, this,
                          [this] { ComboBox1Change(); });
    forms::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    forms::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    forms::ConnectHandler(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void TForm11::ShowResult(forms::MapContent content) {
    MapView1->SetContent(std::move(content));
}

void TForm11::ComboBox1Change() {
    // Goes by the item's position: index 1 is the world map, any other index the globe.
    MapView1->SetProjection(ComboBox1->currentIndex() == 1 ? map::Projection::World
                                                           : map::Projection::Globe);
}

void TForm11::Button1Click() {
    MapView1->FitResult();
}

void TForm11::Button2Click() {
    QString filter;
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Uložit obrázek"),
        QDir(forms::DialogFolder()).filePath(QStringLiteral("mapa.png")),
        QStringLiteral("Obrázek PNG (*.png);;Obrázek SVG (*.svg)"), &filter);
    if (path.isEmpty())
        return;
    forms::RememberDialogFolder(path);
    // A name without the filter's extension gets it.
    QString named = path;
    const QString extension =
        filter.contains("svg") ? QStringLiteral(".svg") : QStringLiteral(".png");
    // The typed name wins over the filter: "trasa" under the SVG filter becomes "trasa.svg", but
    // "trasa.svg" under the PNG filter stays and is saved as an SVG.
    if (!named.endsWith(".png", Qt::CaseInsensitive) &&
        !named.endsWith(".svg", Qt::CaseInsensitive))
        named += extension;
    SavePicture(named);
}

void TForm11::Button3Click() {
    close();
}

void TForm11::SavePicture(const QString& path) {
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a throw
    // before that leaves an existing picture untouched.
    QSaveFile file(path);
    auto fail = [&] {
        throw platform::Error(QStringLiteral("Soubor „%1“ nelze zapsat: %2.")
                                  .arg(path, file.errorString())
                                  .toStdString());
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    const map::View view = MapView1->View();
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        {
            // The inner block destroys the canvas, and with it the drawing, before the file is
            // committed.
            forms::SvgCanvas canvas(file, view.width, view.height);
            MapView1->DrawOn(canvas);
        }
    } else {
        QImage image(static_cast<int>(view.width), static_cast<int>(view.height),
                     QImage::Format_ARGB32_Premultiplied);
        {
            // The painter must be finished before the image is saved, hence the block.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            forms::PainterCanvas canvas(painter);
            MapView1->DrawOn(canvas);
        }
        if (!image.save(&file, "PNG"))
            fail();
    }
    if (!file.commit())
        fail();
    // Saved without a question: the status line says where, the whole path in its tooltip.
    const QString shown = QDir::toNativeSeparators(path);
    // Elided in the middle, so that both the start of the message and the file's name stay
    // readable.
    Label2->setText(Label2->fontMetrics().elidedText(QStringLiteral("Obrázek uložen: ") + shown,
                                                     Qt::ElideMiddle, Label2->width()));
    Label2->setToolTip(shown);
}

void TForm11::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget, unlike a QDialog, does not close on Esc by itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
