#include "geodesy/geodesy.h"

#include <stdexcept>

namespace geodesy {

double QuadrangleArea(const EllipsoidRecord&, double, double, double, double) {
    throw std::logic_error("QuadrangleArea: not built yet");
}

} // namespace geodesy
