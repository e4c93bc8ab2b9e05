#include "geodesy/geodesy.h"

#include <stdexcept>

namespace geodesy {

void IntersectParallel(EllipsoidRecord&, double, double, double, double) {
    throw std::logic_error("IntersectParallel: not built yet");
}
void IntersectMeridian(EllipsoidRecord&, double, double, double, double) {
    throw std::logic_error("IntersectMeridian: not built yet");
}
void NorthernmostPoint(EllipsoidRecord&, double, double, double) {
    throw std::logic_error("NorthernmostPoint: not built yet");
}

} // namespace geodesy
