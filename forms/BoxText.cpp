#include "forms/BoxText.h"

#include "angles/Dmsfunkce.h"
#include "forms/Unit1.h"
#include "geodesy/geodesy.h"
#include "platform/NumberText.h"

#include <QLineEdit>

namespace forms {

geodesy::EllipsoidRecord ReadMainEllipsoid(double lengthFactor) {
    return geodesy::ReadEllipsoid(Form1->Edit1->text().toStdString(),
                                  Form1->Edit2->text().toStdString(), lengthFactor);
}

double AngleOf(const QLineEdit* box) {
    return angles::AngleTextToDegrees(box->text().toStdString());
}

double NumberOf(const QLineEdit* box) {
    return platform::ParseNumber(box->text().toStdString());
}

QString DmsText(double degrees, int decimals) {
    return QString::fromStdString(angles::DegreesToDms(degrees, decimals));
}

QString GeneralText(double value) {
    return QString::fromStdString(platform::GeneralText(value));
}

} // namespace forms
