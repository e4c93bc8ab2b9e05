#include "map/Projection.h"
