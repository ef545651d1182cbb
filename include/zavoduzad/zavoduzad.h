// Everything the Zavoduzad library offers, in one include: the public
// headers, which include/zavoduzad holds (the private ones stay beside their
// sources in src/). In this source tree: link the CMake target `zavoduzad`.
// Installed: #include <zavoduzad/zavoduzad.h> and link Zavoduzad::zavoduzad.
#pragma once

// ---- Failures
#include "model/TZavoduzadError.h"  // the one exception type: a message only

// ---- Data model
#include "model/TCentroids.h"  // a labelled series of at most one point per year
#include "model/TEllipse.h"    // a year's standard deviational ellipse
#include "model/TPatch.h"      // a patch: name, tag, position, population per year
#include "model/TPatches.h"    // the patch set: patches by name, walked in name order; the scale
#include "model/TPoint.h"      // a point in the plane: X, Y and the distance between two

// ---- Reading MP files
#include "io/TFileBatch.h"  // work on many files, spread over the threads of one process
#include "io/TMPParser.h"  // LoadMP: an MP file into a patch set; ReadMP: into a TMPSink of your own
#include "io/TMPSink.h"    // what the reader hands over, in file order
#include "io/TRunReader.h"  // Load: an MP file into the compact store TRun (the fast path)

// ---- The engine: the compact store of a run and its analyses
#include "analysis/TRunTools.h"  // areas, totals, centroids, edges, cleaning, smoothing, shifts of a TRun
#include "model/TPointSeries.h"     // one point per consecutive year, the engine's centroid series
#include "model/TPopulationRows.h"  // the compact population rows of a TRun
#include "model/TRun.h"  // one read of an MP file: names, positions, populations in 2, 4 or 8 bytes

// ---- The range table: a typed request in, named and typed columns out
#include "model/TShortestText.h"   // the shortest text of a number, as every table writes it
#include "report/TAreaLines.h"     // the yearly MCP areas, smoothed, from the burn-in on
#include "report/TRangeBatch.h"    // the range tables of many files, on the threads of one process
#include "report/TRangePicture.h"  // what the picture of a range shows, from a table and a run
#include "report/TRangeReport.h"   // the yearly range table of a run
#include "report/TRangeRequest.h"  // what the table shows: edges, cleaning, smoothing, shifts, ...
#include "report/TRangeSvg.h"      // the picture as SVG
#include "report/TRangeTable.h"    // the table as values
#include "report/TWktText.h"       // a hull as Well-Known Text

// ---- Analyses of patch sets and centroid series (the same numbers as the engine)
#include "analysis/TCentroidTools.h"  // year span, MCP areas, smoothing, centroids, subpopulations,
                                      // cleaning, series smoothing and range shifts

// ---- Plane geometry
#include "geometry/THullScratch.h"  // working memory kept from hull to hull
#include "geometry/TPointTools.h"   // convex hull, centroid, triangle and polygon areas
