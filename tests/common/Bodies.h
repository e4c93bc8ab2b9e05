#pragma once
// The bodies the tests and benchmarks compute on, made as the main window makes them: the
// axes' texts read by ReadEllipsoid, so that e2 carries the program's own rounding. The
// texts are read with "." as the separator, whatever the caller has set, which is kept.

#include "geodesy/geodesy.h"
#include "platform/NumberText.h"

#include <string>
#include <string_view>

namespace bodies {

inline geodesy::EllipsoidRecord FromAxes(std::string_view a, std::string_view b,
                                         double lengthFactor = 1.0) {
    const std::string separator = platform::DecimalSeparator();
    platform::SetDecimalSeparator(".");
    const geodesy::EllipsoidRecord record = geodesy::ReadEllipsoid(a, b, lengthFactor);
    platform::SetDecimalSeparator(separator);
    return record;
}

// WGS84 in metres; with 0.001 in kilometres, as the area window builds it.
inline geodesy::EllipsoidRecord Wgs84(double lengthFactor = 1.0) {
    return FromAxes("6378137", "6356752.31425", lengthFactor);
}

// The sphere of the main window's list ("Koule").
inline constexpr double kSphereRadius = 6378000.0;
inline geodesy::EllipsoidRecord Sphere() {
    return FromAxes("6378000", "6378000");
}

} // namespace bodies
