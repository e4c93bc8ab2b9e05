#include "geodesy/geodesy.h"

#include <stdexcept>

namespace geodesy {

void GeodeticToCartesian(const EllipsoidRecord&, double, double, double, double&, double&, double&) {
    throw std::logic_error("GeodeticToCartesian: not built yet");
}
void CartesianToGeodetic(const EllipsoidRecord&, double&, double&, double&, double, double, double) {
    throw std::logic_error("CartesianToGeodetic: not built yet");
}

} // namespace geodesy
