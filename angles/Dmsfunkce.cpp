#include "angles/Dmsfunkce.h"

#include <stdexcept>

namespace angles {

std::string NormalizeAngleText(std::string_view) { throw std::logic_error("not built yet"); }
int DigitValue(char) { throw std::logic_error("not built yet"); }
double DmsToDegrees(double) { throw std::logic_error("not built yet"); }
double AngleTextToDegrees(std::string_view) { throw std::logic_error("not built yet"); }
std::string DegreesToDms(double, int) { throw std::logic_error("not built yet"); }

} // namespace angles
