#pragma once

#include "model/TEllipse.h"

namespace zavoduzad {

// The semi-axes of the standard deviational ellipse whose covariance matrix
// is [[p, q], [q, r]] times 2^exponent (p and r not negative, q^2 at most
// p r), and the bearing of its major axis; the centre is left as it is.
// The exponent lets a caller hand over a covariance beyond the doubles'
// range (positions near 1e300 spread as widely): the axes, its square roots,
// fit where the matrix does not. `onALine` says that the points are known to
// lie on one line, which makes the minor axis exactly 0 (rounding in the sums
// would leave a sliver of about 1e-8 of the major one).
//
// The closed form of a symmetric 2 x 2 matrix, arranged so that nothing
// cancels: the half-difference of the eigenvalues is hypot((p - r) / 2, q),
// never the root of a difference, the larger eigenvalue is the mean plus it,
// and the smaller is the determinant, taken with one rounding, over the
// larger. A near-circle keeps both axes to the last bits; a thin strip keeps
// its width. A matrix of 0 gives 0 axes and the NaN bearing, as does a
// circle for its bearing.
TEllipse AxesOfCovariance(double p, double q, double r, int exponent, bool onALine);

}  // namespace zavoduzad
