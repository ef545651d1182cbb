#pragma once

#include <vector>

#include "model/TEllipse.h"
#include "model/TPoint.h"

namespace zavoduzad {

// The points that outline `ellipse`: none for a missing one; its centre
// when both axes are 0; the two ends of the major axis (the one its bearing
// points to first) when the minor one is 0; otherwise `corners` points on
// it, evenly spaced in its own angle, counter-clockwise from that end of
// the major axis. An axis along x or y, and the corners on it, carry no
// rounding noise (sin 180 degrees is 0 here, not 1.2e-16).
std::vector<TPoint> EllipseCorners(const TEllipse& ellipse, int corners);

}  // namespace zavoduzad
