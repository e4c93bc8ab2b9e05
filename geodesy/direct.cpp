#include "geodesy/geodesy.h"

#include <stdexcept>

namespace geodesy {

void DirectProblem(EllipsoidRecord&, double, double, double, double, const ProgressCallback&) {
    throw std::logic_error("DirectProblem: not built yet");
}

} // namespace geodesy
