// The public surface of the Zavoduzad library in one include:
// #include <zavoduzad/zavoduzad.h> once installed, and link Zavoduzad::zavoduzad.
#pragma once

#include "analysis/TCentroidTools.h"  // the range analyses: areas, centroids, smoothing, shifts
#include "geometry/TPointTools.h"     // convex hull and polygon measures
#include "io/TMPParser.h"             // reads an MP file into a patch set or a sink
#include "io/TMPSink.h"               // what the reader hands over, for callers that keep less
#include "model/TCentroids.h"         // a labelled series of one point per year
#include "model/TPatch.h"             // one habitat patch and its populations per year
#include "model/TPatches.h"           // the patch set of one MP file, by name
#include "model/TPoint.h"             // a point in the plane
#include "model/TZavoduzadError.h"    // the one failure type of the library
