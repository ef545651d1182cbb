#include "report/TRangeSvg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "io/TOutputFile.h"
#include "report/EllipseCorners.h"
#include "report/TRangeLegend.h"
#include "report/TSvgText.h"
#include "report/TWktText.h"

namespace zavoduzad {

namespace {

constexpr auto Number = TSvgText::Number;
constexpr auto Escaped = TSvgText::Escaped;
constexpr auto RampColour = TSvgText::RampColour;

constexpr double kWidth = 1200;
constexpr double kHeight = 680;  // at least: a long legend makes the picture taller

// The map's frame and the two charts' frames: left, top, right, bottom.
struct TFrame {
  double Left, Top, Right, Bottom;
  double Width() const { return Right - Left; }
  double Height() const { return Bottom - Top; }
};
constexpr TFrame kMapFrame{80, 60, 660, 560};
constexpr TFrame kAreaFrame{810, 60, 1170, 250};
constexpr TFrame kTotalFrame{810, 320, 1170, 510};
// The legend's top left corner, below the charts.
constexpr double kLegendLeft = 740;
constexpr double kLegendTop = 562;

// A tick label.
std::string Label(double value) {
  if (std::fabs(value) < 1e-12) value = 0;  // no "-0" or "1e-17" at the origin
  char text[32];
  // Ten digits: 2500000 rather than 2.5e+06, 0.3 rather than 0.30000000000000004.
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

constexpr double kLargest = std::numeric_limits<double>::max();

// Evenly spaced round values (1, 2 or 5 times a power of ten, and at least
// `minStep` apart) from low to high, about `count` of them. Neither end may
// pass the largest double.
std::vector<double> Ticks(double low, double high, int count, double minStep = 0) {
  // Each end divided first: the width may pass the largest double.
  const double rough = high / count - low / count;
  if (!(rough > 0)) return {low};
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  step = std::max(step, minStep);
  if (!(step > 0)) return {low};
  std::vector<double> ticks;
  // Ends a rounding off a round value still have their tick.
  for (double tick = std::ceil(low / step - 1e-9) * step; tick <= high + step * 1e-9;
       tick += step) {
    ticks.push_back(tick);
    if (ticks.size() > 50) break;
  }
  return ticks;
}

// Whole-year ticks from `first` to `last` that end at `last`: where the
// round ticks stop short of it, it takes the last tick's place when that
// lies within half a step of it (their labels would meet), else it is added.
std::vector<double> YearTicks(double first, double last, int count) {
  std::vector<double> ticks = Ticks(first, last, count, 1);
  if (ticks.empty() || !(ticks.back() < last - 1e-9)) return ticks;
  const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : last - first;
  if (ticks.size() > 1 && last - ticks.back() < step * 0.6) ticks.pop_back();
  ticks.push_back(last);
  return ticks;
}

// A span of values as its centre and half its width, all parts finite for
// any two finite ends, where the width itself may pass the largest double.
// The centre is kept as the sum of a value and an offset: the middle of two
// neighbouring doubles is no double.
struct TSpan {
  double Base;    // a value of the span, its low end say
  double Offset;  // the centre minus Base
  double Half;    // above 0
};

// The span from `low` to `high`, finite; where they are one value, widened
// by a tenth of it each way (by 1 at 0).
TSpan SpanOf(double low, double high) {
  TSpan span{low, high / 2 - low / 2, high / 2 - low / 2};
  if (!(span.Half > 0)) {
    span.Offset = 0;
    span.Half =
        low == 0 ? 1 : std::max(std::fabs(low) * 0.1, std::numeric_limits<double>::denorm_min());
  }
  return span;
}

// The lowest and the highest of the finite values; 0 and 1 without one.
std::pair<double, double> Bounds(const std::vector<double>& values) {
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  return low > high ? std::make_pair(0.0, 1.0) : std::make_pair(low, high);
}

// One axis of a frame: values onto pixels. A value is taken as its
// difference from the span's base counted in units of 2^Exponent, halved
// first where the difference could pass the largest double, so that every
// value of the span lands on a finite pixel however wide or narrow the span
// is (from subnormal to beyond the largest double); a value far outside may
// land on an infinite one, never on NaN.
struct TAxis {
  TSpan Span;
  int Exponent = 0;
  double Pixels = 1;  // per unit of 2^Exponent; below 0 where the axis points up
  double Middle = 0;  // the pixel of the span's centre

  double Pixel(double value) const {
    const double base = Span.Base;
    const double units = std::fabs(value) < 0x1p1022 && std::fabs(base) < 0x1p1022
                             ? std::ldexp(value - base, -Exponent)
                             : std::ldexp(value / 2 - base / 2, 1 - Exponent);
    return Middle + (units - std::ldexp(Span.Offset, -Exponent)) * Pixels;
  }

  // Half the value at `pixel` (halved, it cannot pass the largest double
  // while the value itself can); infinite beyond.
  double HalfValue(double pixel) const {
    return Span.Base / 2 + (Span.Offset / 2 + std::ldexp((pixel - Middle) / Pixels, Exponent - 1));
  }

  // The value at `pixel`, held within the doubles.
  double Value(double pixel) const { return std::clamp(2 * HalfValue(pixel), -kLargest, kLargest); }
};

// The axis that puts the span, widened `widen` times about its centre, from
// pixel `from` to pixel `to`.
TAxis AxisOf(const TSpan& span, double widen, double from, double to) {
  const int exponent = std::ilogb(span.Half);
  return {span, exponent, (to - from) / 2 / (std::ldexp(span.Half, -exponent) * widen),
          (from + to) / 2};
}

// A point as pixels, each coordinate held within `box`: a point far outside
// the frame stays outside it.
std::pair<double, double> PixelsOf(const TPoint& p, const TAxis& x, const TAxis& y,
                                   const TFrame& box) {
  return {std::clamp(x.Pixel(p.X), box.Left, box.Right),
          std::clamp(y.Pixel(p.Y), box.Top, box.Bottom)};
}

// The shares of the way from p to q where the segment enters and leaves
// `box` (pixels), the first 0 where p is inside, the second 1 where q is;
// nothing where it misses the box. Found on the values, halved, as the
// axes find them, so that neither the segment's width nor a far end's pixel
// needs to be held.
std::optional<std::pair<double, double>> SharesInside(const TPoint& p, const TPoint& q,
                                                      const TAxis& x, const TAxis& y,
                                                      const TFrame& box) {
  double enters = 0;
  double leaves = 1;
  auto within = [&](double from, double to, const TAxis& axis, double edge, double otherEdge) {
    double low = axis.HalfValue(edge);
    double high = axis.HalfValue(otherEdge);
    if (low > high) std::swap(low, high);
    const double start = from / 2;
    const double way = to / 2 - from / 2;
    if (way == 0) return start >= low && start <= high;
    double first = (low - start) / way;
    double second = (high - start) / way;
    if (first > second) std::swap(first, second);
    enters = std::max(enters, first);
    leaves = std::min(leaves, second);
    return enters <= leaves;
  };
  if (!within(p.X, q.X, x, box.Left, box.Right) || !within(p.Y, q.Y, y, box.Top, box.Bottom)) {
    return std::nullopt;
  }
  return std::make_pair(enters, leaves);
}

// The point at `share` of the way from p to q.
TPoint PointOnTheWay(const TPoint& p, const TPoint& q, double share) {
  if (share == 0) return p;
  if (share == 1) return q;
  auto along = [share](double from, double to) {
    return std::clamp(2 * (from / 2 + share * (to / 2 - from / 2)), -kLargest, kLargest);
  };
  return {along(p.X, q.X), along(p.Y, q.Y)};
}

// The frame widened by a margin: what the picture draws of a line or a point
// beyond the frame lies within it. The margin keeps a point's circle or label
// at its edge out of the frame.
TFrame Surrounding(const TFrame& frame) {
  constexpr double kMargin = 100;
  return {frame.Left - kMargin, frame.Top - kMargin, frame.Right + kMargin, frame.Bottom + kMargin};
}

// `lastYear`: the x axis counts whole years and its ticks reach this one;
// nothing for the map's axis.
void AppendAxes(std::string& svg, const TFrame& frame, const TAxis& xAxis, const TAxis& yAxis,
                const std::string& xTitle, const std::string& yTitle,
                std::optional<double> lastYear) {
  svg += "<g class=\"axes\" font-size=\"12\" fill=\"#333\">\n";
  svg += "<rect x=\"" + Number(frame.Left) + "\" y=\"" + Number(frame.Top) + "\" width=\"" +
         Number(frame.Width()) + "\" height=\"" + Number(frame.Height()) +
         "\" fill=\"none\" stroke=\"#888\"/>\n";
  const double xLow = xAxis.Value(frame.Left);
  const double xHigh = xAxis.Value(frame.Right);
  for (double tick :
       lastYear ? YearTicks(xLow, std::min(xHigh, *lastYear), 6) : Ticks(xLow, xHigh, 6)) {
    const double x = xAxis.Pixel(tick);
    if (!(x >= frame.Left - 0.5 && x <= frame.Right + 0.5)) continue;
    svg += "<line x1=\"" + Number(x) + "\" y1=\"" + Number(frame.Bottom) + "\" x2=\"" + Number(x) +
           "\" y2=\"" + Number(frame.Bottom + 5) + "\" stroke=\"#888\"/>";
    svg += "<text x=\"" + Number(x) + "\" y=\"" + Number(frame.Bottom + 19) +
           "\" text-anchor=\"middle\">" + Label(tick) + "</text>\n";
  }
  for (double tick : Ticks(yAxis.Value(frame.Bottom), yAxis.Value(frame.Top), 6)) {
    const double y = yAxis.Pixel(tick);
    if (!(y >= frame.Top - 0.5 && y <= frame.Bottom + 0.5)) continue;
    svg += "<line x1=\"" + Number(frame.Left - 5) + "\" y1=\"" + Number(y) + "\" x2=\"" +
           Number(frame.Left) + "\" y2=\"" + Number(y) + "\" stroke=\"#888\"/>";
    svg += "<text x=\"" + Number(frame.Left - 8) + "\" y=\"" + Number(y + 4) +
           "\" text-anchor=\"end\">" + Label(tick) + "</text>\n";
  }
  svg += "<text x=\"" + Number((frame.Left + frame.Right) / 2) + "\" y=\"" +
         Number(frame.Bottom + 38) + "\" text-anchor=\"middle\" font-size=\"13\">" +
         Escaped(xTitle) + "</text>\n";
  const double yTitleX = frame.Left - (frame.Left > kMapFrame.Right ? 74 : 62);
  const double yTitleY = (frame.Top + frame.Bottom) / 2;
  svg += "<text x=\"" + Number(yTitleX) + "\" y=\"" + Number(yTitleY) +
         "\" text-anchor=\"middle\" font-size=\"13\" transform=\"rotate(-90 " + Number(yTitleX) +
         " " + Number(yTitleY) + ")\">" + Escaped(yTitle) + "</text>\n";
  svg += "</g>\n";
}

bool IsFinite(const TPoint& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

// Whether the point at `i` is finite and its neighbours are not: no line
// shows it.
bool IsAlone(const std::vector<TPoint>& points, std::size_t i) {
  return IsFinite(points[i]) && (i == 0 || !IsFinite(points[i - 1])) &&
         (i + 1 == points.size() || !IsFinite(points[i + 1]));
}

// A line through the finite points, broken where a point is missing, and
// cut where it leaves the frame's surroundings `box`.
std::string PathThrough(const std::vector<TPoint>& points, const TAxis& x, const TAxis& y,
                        const TFrame& box) {
  std::string d;
  auto to = [&](const char* command, const TPoint& p) {
    const std::pair<double, double> pixels = PixelsOf(p, x, y, box);
    d += command + Number(pixels.first) + " " + Number(pixels.second);
  };
  bool open = false;  // the last point drawn ends the path so far
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const TPoint& p = points[i];
    const TPoint& q = points[i + 1];
    if (!IsFinite(p) || !IsFinite(q)) {
      open = false;
      continue;
    }
    const std::optional<std::pair<double, double>> shares = SharesInside(p, q, x, y, box);
    if (!shares) {
      open = false;
      continue;
    }
    if (!open || shares->first > 0) to(" M", PointOnTheWay(p, q, shares->first));
    to(" L", PointOnTheWay(p, q, shares->second));
    open = shares->second == 1;
  }
  return d;
}

// The diameter of a patch's dot: large for a few patches, smaller as they
// grow many, so that the hulls stay seen.
double PatchDotSize(const TRangePicture& picture) {
  return std::clamp(90 / std::sqrt(static_cast<double>(picture.Patches.size()) + 1), 2.0, 9.0);
}

double YearShare(const TRangePicture& picture, std::size_t i) {
  return picture.Years.size() > 1
             ? static_cast<double>(i) / static_cast<double>(picture.Years.size() - 1)
             : 1.0;
}

void AppendMap(std::string& svg, const TRangePicture& picture) {
  const TFrame& frame = kMapFrame;
  std::vector<double> xs;
  std::vector<double> ys;
  for (const TPoint& p : picture.Patches) {
    xs.push_back(p.X);
    ys.push_back(p.Y);
  }
  const TSpan xSpan = SpanOf(Bounds(xs).first, Bounds(xs).second);
  const TSpan ySpan = SpanOf(Bounds(ys).first, Bounds(ys).second);
  // Equal scale on both axes: the smaller of the two, the other axis
  // widened about its centre to fill the frame, both counted in units of the
  // wider span's power of two. A margin keeps dots off the frame.
  const double widen = 1 + 2 * 0.04;
  const int exponent = std::ilogb(std::max(xSpan.Half, ySpan.Half));
  const double pixels = std::min(frame.Width() / 2 / (std::ldexp(xSpan.Half, -exponent) * widen),
                                 frame.Height() / 2 / (std::ldexp(ySpan.Half, -exponent) * widen));
  const TAxis x{xSpan, exponent, pixels, (frame.Left + frame.Right) / 2};
  const TAxis y{ySpan, exponent, -pixels, (frame.Top + frame.Bottom) / 2};
  const TFrame box = Surrounding(frame);
  AppendAxes(svg, frame, x, y, "x (" + picture.LengthUnit + ")", "y (" + picture.LengthUnit + ")",
             std::nullopt);

  svg += "<g class=\"map\" clip-path=\"url(#map-clip)\">\n";
  // Every patch a light dot; those occupied in the last year a dark one on
  // it, a light rim left round it.
  auto dots = [&](const std::vector<TPoint>& points, const char* cssClass, const char* colour,
                  double size) {
    std::string d;
    for (const TPoint& p : points) {
      if (!IsFinite(p)) continue;
      const std::pair<double, double> at = PixelsOf(p, x, y, box);
      d.append("M").append(Number(at.first)).append(" ").append(Number(at.second)).append("h0");
    }
    svg += "<path class=\"" + std::string(cssClass) + "\" d=\"" + d + "\" stroke=\"" + colour +
           "\" stroke-width=\"" + Number(size) + "\" stroke-linecap=\"round\"/>\n";
  };
  const double dotSize = PatchDotSize(picture);
  dots(picture.Patches, "patches", TRangeLegend::kPatchColour, dotSize);
  dots(picture.OccupiedLastYear, "occupied-patches", TRangeLegend::kOccupiedColour, dotSize * 0.7);

  // Outlines only, thin, in the order of the years: the later on top, and
  // the earlier faded (the more the earlier), so that the last years read
  // clearly through the rest; the last year's the boldest.
  const std::vector<std::size_t> drawn = TRangeSvg::DrawnYears(picture.Years.size());
  for (std::size_t i : drawn) {
    const std::vector<TPoint>& hull = picture.Hulls[i];
    if (hull.empty()) continue;
    const std::string colour = RampColour(YearShare(picture, i));
    const double share = YearShare(picture, i);
    const std::string opacity = Number(0.12 + 0.88 * share * share);
    const std::string width = Number(i + 1 == picture.Years.size() ? 2.2
                                     : drawn.size() > 30           ? 0.8
                                                                   : 1.2);
    const std::string year = std::to_string(picture.Years[i]);
    if (hull.size() == 1) {
      const std::pair<double, double> at = PixelsOf(hull[0], x, y, box);
      svg += "<circle class=\"hull\" data-year=\"" + year + "\" cx=\"" + Number(at.first) +
             "\" cy=\"" + Number(at.second) + "\" r=\"4\" fill=\"none\" stroke=\"" + colour +
             "\" stroke-width=\"1.5\"/>\n";
      continue;
    }
    std::string points;
    for (const TPoint& p : hull) {
      const std::pair<double, double> at = PixelsOf(p, x, y, box);
      points += Number(at.first) + "," + Number(at.second) + " ";
    }
    points.pop_back();
    svg += "<polygon class=\"hull\" data-year=\"" + year + "\" points=\"" + points +
           "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + width +
           "\" stroke-opacity=\"" + opacity + "\" stroke-linejoin=\"round\"/>\n";
  }
  // The ellipses of the same years, thinner and dotted, in the same
  // colours; a line where the minor axis is 0, nothing for one place.
  for (std::size_t i : drawn) {
    if (i >= picture.Ellipses.size()) break;
    const std::vector<TPoint> corners =
        EllipseCorners(picture.Ellipses[i], TWktText::kEllipseCorners);
    // Corners beyond the doubles (an ellipse as wide as they reach) leave
    // that ellipse out of the map.
    if (corners.size() < 2 || !std::all_of(corners.begin(), corners.end(), IsFinite)) continue;
    const double share = YearShare(picture, i);
    std::string points;
    for (const TPoint& p : corners) {
      const std::pair<double, double> at = PixelsOf(p, x, y, box);
      points += Number(at.first) + "," + Number(at.second) + " ";
    }
    points.pop_back();
    svg += std::string(corners.size() == 2 ? "<polyline" : "<polygon") +
           " class=\"ellipse\" data-year=\"" + std::to_string(picture.Years[i]) + "\" points=\"" +
           points + "\" fill=\"none\" stroke=\"" + RampColour(share) + "\" stroke-width=\"" +
           Number(i + 1 == picture.Years.size() ? 1.4 : 0.8) + "\" stroke-opacity=\"" +
           Number(0.12 + 0.88 * share * share) + "\" stroke-dasharray=\"2 2\"/>\n";
  }

  // With a baseline: the overlap of the last year's MCP with the
  // baseline's, shaded, and the baseline's MCP dashed over it.
  if (picture.BaselineYear) {
    auto pointsOf = [&](const std::vector<TPoint>& polygon) {
      std::string points;
      for (const TPoint& p : polygon) {
        const std::pair<double, double> at = PixelsOf(p, x, y, box);
        points += Number(at.first) + "," + Number(at.second) + " ";
      }
      if (!points.empty()) points.pop_back();
      return points;
    };
    if (!picture.LastOverlap.empty()) {
      svg += "<polygon class=\"overlap\" data-year=\"" + std::to_string(picture.Years.back()) +
             "\" points=\"" + pointsOf(picture.LastOverlap) + "\" fill=\"" +
             TRangeLegend::kOverlapColour + "\" fill-opacity=\"0.35\" stroke=\"none\"/>\n";
    }
    if (!picture.BaselineHull.empty()) {
      svg += "<polygon class=\"baseline-hull\" data-year=\"" +
             std::to_string(*picture.BaselineYear) + "\" points=\"" +
             pointsOf(picture.BaselineHull) + "\" fill=\"none\" stroke=\"" +
             TRangeLegend::kBaselineColour +
             "\" stroke-width=\"1.6\" stroke-dasharray=\"6 3\" stroke-linejoin=\"round\"/>\n";
    }
  }

  for (std::size_t e = 0; e < picture.Edges.size(); ++e) {
    const TRangePicture::TEdgeTrack& edge = picture.Edges[e];
    const std::string colour = TRangeLegend::EdgeColour(e);
    svg += "<path class=\"edge-track\" data-edge=\"" + Escaped(edge.Name) + "\" d=\"" +
           PathThrough(edge.Points.Points, x, y, box) + "\" fill=\"none\" stroke=\"" + colour +
           "\" stroke-width=\"1.5\" stroke-dasharray=\"5 3\"/>\n";
    for (auto p = edge.Points.Points.rbegin(); p != edge.Points.Points.rend(); ++p) {
      if (!IsFinite(*p)) continue;
      const std::pair<double, double> at = PixelsOf(*p, x, y, box);
      svg += "<text class=\"edge-label\" x=\"" + Number(at.first + 6) + "\" y=\"" +
             Number(at.second - 6) + "\" font-size=\"11\" fill=\"" + colour +
             "\" stroke=\"white\" stroke-width=\"3\" paint-order=\"stroke\">" +
             Escaped(edge.Words) + "</text>\n";
      break;
    }
  }

  const std::vector<TPoint>& track = picture.Track.Points;
  svg += "<path class=\"track\" d=\"" + PathThrough(track, x, y, box) +
         "\" fill=\"none\" stroke=\"" + TRangeLegend::kTrackColour + "\" stroke-width=\"1.2\"/>\n";
  std::size_t first = track.size();
  std::size_t last = track.size();
  for (std::size_t i = 0; i < track.size(); ++i) {
    if (!IsFinite(track[i])) continue;
    if (first == track.size()) first = i;
    last = i;
    const std::pair<double, double> at = PixelsOf(track[i], x, y, box);
    svg += "<circle class=\"track-point\" data-year=\"" + std::to_string(picture.Years[i]) +
           "\" cx=\"" + Number(at.first) + "\" cy=\"" + Number(at.second) + "\" r=\"3\" fill=\"" +
           RampColour(YearShare(picture, i)) + "\" stroke=\"#222\" stroke-width=\"0.5\"/>\n";
  }
  // The first and the last year beside their points, the first below, the
  // last above.
  auto label = [&](std::size_t i, double dy) {
    const std::pair<double, double> at = PixelsOf(track[i], x, y, box);
    svg += "<text class=\"track-label\" x=\"" + Number(at.first + 7) + "\" y=\"" +
           Number(at.second + dy) +
           "\" font-size=\"12\" font-weight=\"bold\" fill=\"#222\" stroke=\"white\" "
           "stroke-width=\"3\" paint-order=\"stroke\">" +
           std::to_string(picture.Years[i]) + "</text>\n";
  };
  if (first < track.size()) label(first, 14);
  if (last < track.size() && last != first) label(last, -7);
  svg += "</g>\n";
}

void AppendColourBar(std::string& svg, const TRangePicture& picture, std::size_t drawn) {
  if (picture.Years.empty()) return;
  const double left = kMapFrame.Left;
  const double top = kMapFrame.Bottom + 66;
  const double width = kMapFrame.Width();
  svg += "<rect class=\"colour-bar\" x=\"" + Number(left) + "\" y=\"" + Number(top) +
         "\" width=\"" + Number(width) + "\" height=\"12\" fill=\"url(#year-ramp)\"/>\n";
  const int32_t firstYear = picture.Years.front();
  const int32_t lastYear = picture.Years.back();
  svg += "<g font-size=\"12\" fill=\"#333\" text-anchor=\"middle\">\n";
  for (double tick : YearTicks(firstYear, lastYear, 6)) {
    const double t = lastYear > firstYear ? (tick - firstYear) / (lastYear - firstYear) : 0.5;
    if (t < 0 || t > 1) continue;
    svg += "<text x=\"" + Number(left + t * width) + "\" y=\"" + Number(top + 26) + "\">" +
           Label(tick) + "</text>\n";
  }
  std::string note = "year of each hull and centroid";
  if (drawn < picture.Years.size()) {
    note += ": hulls of " + std::to_string(drawn) + " of the " +
            std::to_string(picture.Years.size()) + " years, evenly spaced";
  }
  svg += "<text class=\"hull-note\" x=\"" + Number(left + width / 2) + "\" y=\"" + Number(top - 6) +
         "\">" + Escaped(note) + "</text>\n</g>\n";
}

// `title` names the values; `unit`, when there is one, follows the
// chart's heading.
void AppendSeriesChart(std::string& svg, const TFrame& frame, const TRangePicture& picture,
                       const std::vector<double>& values, const std::string& title,
                       const std::string& unit, const std::string& cssClass) {
  std::vector<double> years(picture.Years.begin(), picture.Years.end());
  // The years from the first to the last, one year each way of a single one.
  const std::pair<double, double> yearBounds = Bounds(years);
  const TSpan yearSpan = yearBounds.first < yearBounds.second
                             ? SpanOf(yearBounds.first, yearBounds.second)
                             : TSpan{yearBounds.first, 0, 1};
  const TAxis x = AxisOf(yearSpan, 1, frame.Left, frame.Right);
  // From 0, where areas and populations read best, to a twentieth above the
  // highest value.
  std::pair<double, double> bounds = Bounds(values);
  bounds.first = std::min(bounds.first, 0.0);
  TSpan span = SpanOf(bounds.first, bounds.second);
  span.Offset += span.Half * 0.05;
  const TAxis y = AxisOf(span, 1.05, frame.Bottom, frame.Top);
  // A single year stands in the middle of an axis from the year before to
  // the year after.
  const double lastTick = yearBounds.second + (yearBounds.first < yearBounds.second ? 0 : 1);
  AppendAxes(svg, frame, x, y, "year", title, lastTick);
  std::vector<TPoint> points;
  for (std::size_t i = 0; i < values.size(); ++i) points.push_back({years[i], values[i]});
  const TFrame box = Surrounding(frame);
  svg += "<path class=\"" + cssClass + "\" d=\"" + PathThrough(points, x, y, box) +
         "\" fill=\"none\" stroke=\"#3b528b\" stroke-width=\"1.5\"/>\n";
  // A year that no line joins, such as the only one, as a dot.
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!IsAlone(points, i)) continue;
    const std::pair<double, double> at = PixelsOf(points[i], x, y, box);
    svg += "<circle class=\"" + cssClass + "-point\" cx=\"" + Number(at.first) + "\" cy=\"" +
           Number(at.second) + "\" r=\"3\" fill=\"#3b528b\"/>\n";
  }
  svg += "<text x=\"" + Number(frame.Left) + "\" y=\"" + Number(frame.Top - 10) +
         "\" font-size=\"14\" fill=\"#222\">" +
         Escaped(title + " over the years" + (unit.empty() ? "" : " (" + unit + ")")) + "</text>\n";
}

}  // namespace

std::vector<std::size_t> TRangeSvg::DrawnYears(std::size_t yearCount) {
  std::vector<std::size_t> drawn;
  if (yearCount <= kMaxHulls) {
    for (std::size_t i = 0; i < yearCount; ++i) drawn.push_back(i);
    return drawn;
  }
  for (std::size_t k = 0; k < kMaxHulls; ++k) {
    // Rounded to the nearest year; k = 0 and k = kMaxHulls - 1 give the
    // first and the last. The step exceeds 1, so no year comes twice.
    drawn.push_back((k * (yearCount - 1) * 2 + (kMaxHulls - 1)) / ((kMaxHulls - 1) * 2));
  }
  return drawn;
}

std::string TRangeSvg::Draw(const TRangePicture& picture) {
  const double height = std::max(kHeight, kLegendTop + TRangeLegend::Height(picture) + 10);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      Number(kWidth) + "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(kWidth) +
      " " + Number(height) + "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n";
  svg += "<title>" + Escaped(picture.Title) + "</title>\n<defs>\n";
  svg += "<clipPath id=\"map-clip\"><rect x=\"" + Number(kMapFrame.Left) + "\" y=\"" +
         Number(kMapFrame.Top) + "\" width=\"" + Number(kMapFrame.Width()) + "\" height=\"" +
         Number(kMapFrame.Height()) + "\"/></clipPath>\n";
  svg += "<linearGradient id=\"year-ramp\" x1=\"0\" x2=\"1\" y1=\"0\" y2=\"0\">\n";
  for (int i = 0; i < TSvgText::kRampStops; ++i) {
    const double t = static_cast<double>(i) / (TSvgText::kRampStops - 1);
    svg += "<stop offset=\"" + Number(t) + "\" stop-color=\"" + RampColour(t) + "\"/>\n";
  }
  svg += "</linearGradient>\n</defs>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + Number(kMapFrame.Left) + "\" y=\"30\" font-size=\"16\" fill=\"#222\">" +
         Escaped(picture.Title) + "</text>\n";
  AppendMap(svg, picture);
  AppendColourBar(svg, picture, DrawnYears(picture.Years.size()).size());
  AppendSeriesChart(svg, kAreaFrame, picture, picture.Areas, "MCP area", picture.AreaUnit,
                    "area-line");
  AppendSeriesChart(svg, kTotalFrame, picture, picture.Totals, "total population", "",
                    "total-line");
  svg += TRangeLegend::Draw(picture, kLegendLeft, kLegendTop, PatchDotSize(picture));
  svg += "</svg>\n";
  return svg;
}

void TRangeSvg::Write(const std::string& path, const TRangePicture& picture) {
  TOutputFile::Replace(path, Draw(picture), "SVG file");
}

}  // namespace zavoduzad
