/*
 * Builds the range picture as one SVG document held in a string, which Write then saves to a file.
 * Draw emits the header, a clip rectangle for the map and a year gradient made from the colour
 * ramp, then the map, the colour bar under it and two charts on the right, in that order, so that
 * later elements paint over earlier ones. AppendMap and AppendSeriesChart each build a TScale from
 * the Extent of their data, draw axes with AppendAxes and Ticks, and turn data points into pixels
 * through that scale. Colours come from each year's index: the first year is darkest and the last
 * brightest.
 */
#include "app/TRangeSvg.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

// The picture's size in pixels, also used as its viewBox so that one unit is one pixel.
constexpr double kWidth = 1200;
constexpr double kHeight = 680;

// The map's frame and the two charts' frames: left, top, right, bottom.
struct TFrame {
  double Left, Top, Right, Bottom;
  double Width() const { return Right - Left; }
  double Height() const { return Bottom - Top; }
};
constexpr TFrame kMapFrame{80, 60, 660, 560};
constexpr TFrame kAreaFrame{810, 60, 1170, 290};
constexpr TFrame kTotalFrame{810, 370, 1170, 600};

// A perceptually uniform ramp from dark violet through blue and green to
// yellow (viridis at nine evenly spaced stops), interpolated between stops.
constexpr std::array<std::array<double, 3>, 9> kRamp{{{68, 1, 84},
                                                      {71, 44, 122},
                                                      {59, 81, 139},
                                                      {44, 113, 142},
                                                      {33, 144, 141},
                                                      {39, 173, 129},
                                                      {92, 200, 99},
                                                      {170, 220, 50},
                                                      {253, 231, 37}}};

// The ramp's colour at t from 0 (dark) to 1 (bright), as "#rrggbb".
std::string RampColour(double t) {
  // NaN and infinities fall back to the dark end, and anything outside 0 to 1 is pinned to the
  // nearest end.
  t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
  const double place = t * static_cast<double>(kRamp.size() - 1);
  // Capping at the second-last stop keeps low + 1 in range: t = 1 gives place 8, low 7 and part 1,
  // which is exactly the last stop. With t = 0.5, place is 4 and part is 0, which is exactly the
  // middle stop.
  const std::size_t low = std::min(static_cast<std::size_t>(place), kRamp.size() - 2);
  const double part = place - static_cast<double>(low);
  char text[8];
  int channels[3];
  for (std::size_t c = 0; c < 3; ++c) {
    channels[c] =
        static_cast<int>(std::lround(kRamp[low][c] + (kRamp[low + 1][c] - kRamp[low][c]) * part));
  }
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channels[0], channels[1], channels[2]);
  return text;
}

// Coordinates and sizes go out with two decimals, which is finer than any pixel.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// A tick label.
std::string Label(double value) {
  if (std::fabs(value) < 1e-12) value = 0;  // no "-0" or "1e-17" at the origin
  char text[32];
  // Ten digits: 2500000 rather than 2.5e+06, 0.3 rather than 0.30000000000000004.
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '&':
        escaped += "&amp;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        // Control bytes are not allowed in XML 1.0.
        escaped += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    }
  }
  return escaped;
}

// Evenly spaced round values (1, 2 or 5 times a power of ten) from low to
// high, about `count` of them.
std::vector<double> Ticks(double low, double high, int count) {
  // An empty, reversed or non-finite span has no spacing to round, so its single low value becomes
  // the only tick.
  if (!(high > low) || !std::isfinite(high - low)) return {low};
  const double rough = (high - low) / count;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  // The first of 1, 2, 5 or 10 times the power that reaches the rough step wins. For 0 to 37 with
  // count 6, rough is about 6.17 and power is 1; 1, 2 and 5 fall short, so the step is 10 and the
  // ticks are 0, 10, 20 and 30.
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  std::vector<double> ticks;
  // The tiny slack lets a tick that lands on high survive rounding in the running sum. The size
  // check stops the loop after 51 ticks.
  for (double tick = std::ceil(low / step) * step; tick <= high + step * 1e-9; tick += step) {
    ticks.push_back(tick);
    if (ticks.size() > 50) break;
  }
  return ticks;
}

// Maps data coordinates into a frame.
struct TScale {
  // Y is flipped because SVG y grows downward: a larger data y gives a smaller pixel y above
  // Bottom.
  double X0, Y0;  // data coordinates at the frame's left and bottom
  double SX, SY;  // pixels per unit
  double Left, Bottom;
  double X(double x) const { return Left + (x - X0) * SX; }
  double Y(double y) const { return Bottom - (y - Y0) * SY; }
};

// The low and high of the finite values, widened where they are one value.
std::pair<double, double> Extent(const std::vector<double>& values) {
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // No finite value at all gives the unit range 0 to 1. A single value is widened by a tenth of
  // itself, so 5 gives 4.5 to 5.5, and 0 gives -1 to 1, which keeps every scale's divisor
  // non-zero.
  if (low > high) return {0, 1};
  if (low == high) {
    const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
    return {low - pad, high + pad};
  }
  return {low, high};
}

void AppendAxes(std::string& svg, const TFrame& frame, const TScale& scale,
                const std::pair<double, double>& xs, const std::pair<double, double>& ys,
                const std::string& xTitle, const std::string& yTitle) {
  svg += "<g class=\"axes\" font-size=\"12\" fill=\"#333\">\n";
  svg += "<rect x=\"" + Number(frame.Left) + "\" y=\"" + Number(frame.Top) + "\" width=\"" +
         Number(frame.Width()) + "\" height=\"" + Number(frame.Height()) +
         "\" fill=\"none\" stroke=\"#888\"/>\n";
  for (double tick : Ticks(xs.first, xs.second, 6)) {
    const double x = scale.X(tick);
    // Ticks more than half a pixel outside the frame are dropped, so rounding at an edge keeps its
    // tick.
    if (x < frame.Left - 0.5 || x > frame.Right + 0.5) continue;
    svg += "<line x1=\"" + Number(x) + "\" y1=\"" + Number(frame.Bottom) + "\" x2=\"" + Number(x) +
           "\" y2=\"" + Number(frame.Bottom + 5) + "\" stroke=\"#888\"/>";
    svg += "<text x=\"" + Number(x) + "\" y=\"" + Number(frame.Bottom + 19) +
           "\" text-anchor=\"middle\">" + Label(tick) + "</text>\n";
  }
  for (double tick : Ticks(ys.first, ys.second, 6)) {
    const double y = scale.Y(tick);
    if (y < frame.Top - 0.5 || y > frame.Bottom + 0.5) continue;
    svg += "<line x1=\"" + Number(frame.Left - 5) + "\" y1=\"" + Number(y) + "\" x2=\"" +
           Number(frame.Left) + "\" y2=\"" + Number(y) + "\" stroke=\"#888\"/>";
    svg += "<text x=\"" + Number(frame.Left - 8) + "\" y=\"" + Number(y + 4) +
           "\" text-anchor=\"end\">" + Label(tick) + "</text>\n";
  }
  svg += "<text x=\"" + Number((frame.Left + frame.Right) / 2) + "\" y=\"" +
         Number(frame.Bottom + 38) + "\" text-anchor=\"middle\" font-size=\"13\">" +
         Escaped(xTitle) + "</text>\n";
  // The y title of the two charts, whose frames start right of the map, sits further left than the
  // map's.
  const double yTitleX = frame.Left - (frame.Left > kMapFrame.Right ? 74 : 62);
  const double yTitleY = (frame.Top + frame.Bottom) / 2;
  svg += "<text x=\"" + Number(yTitleX) + "\" y=\"" + Number(yTitleY) +
         "\" text-anchor=\"middle\" font-size=\"13\" transform=\"rotate(-90 " + Number(yTitleX) +
         " " + Number(yTitleY) + ")\">" + Escaped(yTitle) + "</text>\n";
  svg += "</g>\n";
}

// A line through the finite points, broken where a point is missing.
std::string PathThrough(const std::vector<TPoint>& points, const TScale& scale) {
  std::string d;
  bool open = false;
  for (const TPoint& p : points) {
    // A missing coordinate ends the current run, and the next finite point starts a new subpath
    // with M instead of joining with L.
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
      open = false;
      continue;
    }
    d += open ? " L" : " M";
    d += Number(scale.X(p.X)) + " " + Number(scale.Y(p.Y));
    open = true;
  }
  return d;
}

// The year's place from 0 for the first to 1 for the last, for example 0.5 for index 2 of 5 years.
// A lone year counts as the last and gets the bright end.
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
  std::pair<double, double> xExtent = Extent(xs);
  std::pair<double, double> yExtent = Extent(ys);
  // Equal scale on both axes: the smaller of the two, the other axis
  // widened about its centre to fill the frame. A margin keeps dots off the
  // frame.
  const double pad = 0.04;
  // Example: frame 580 by 500 with x from 0 to 100 and y from 0 to 50 gives spans 108 and 54 and a
  // unit of min(5.37, 9.26) = 5.37 pixels. X then runs from -4 to 104, and y is widened to 25 ±
  // 46.55 about its centre.
  const double spanX = (xExtent.second - xExtent.first) * (1 + 2 * pad);
  const double spanY = (yExtent.second - yExtent.first) * (1 + 2 * pad);
  const double unit = std::min(frame.Width() / spanX, frame.Height() / spanY);
  const double midX = (xExtent.first + xExtent.second) / 2;
  const double midY = (yExtent.first + yExtent.second) / 2;
  xExtent = {midX - frame.Width() / unit / 2, midX + frame.Width() / unit / 2};
  yExtent = {midY - frame.Height() / unit / 2, midY + frame.Height() / unit / 2};
  const TScale scale{xExtent.first, yExtent.first, unit, unit, frame.Left, frame.Bottom};
  AppendAxes(svg, frame, scale, xExtent, yExtent, "x", "y");

  svg += "<g class=\"map\" clip-path=\"url(#map-clip)\">\n";
  std::string dots;
  for (const TPoint& p : picture.Patches) {
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
    // Each patch is a zero-length subpath; with the round line caps below it draws as a dot whose
    // diameter is the stroke width.
    dots += "M" + Number(scale.X(p.X)) + " " + Number(scale.Y(p.Y)) + "h0";
  }
  // Dots that shrink as the patches grow many, so that the hulls stay seen.
  const double dotSize =
      std::clamp(60 / std::sqrt(static_cast<double>(picture.Patches.size()) + 1), 1.2, 4.0);
  // With 100 patches 60 / sqrt(101) is about 6, which is capped at 4; with 1000 it is about 1.9.
  // From about 2500 patches on, the size stays at 1.2.
  svg += "<path class=\"patches\" d=\"" + dots + "\" stroke=\"#b4b4b4\" stroke-width=\"" +
         Number(dotSize) + "\" stroke-linecap=\"round\"/>\n";

  for (std::size_t i : TRangeSvg::DrawnYears(picture.Years.size())) {
    // Hulls is indexed by year index, parallel to Years, and only the indices from DrawnYears are
    // read.
    const std::vector<TPoint>& hull = picture.Hulls[i];
    if (hull.empty()) continue;
    const std::string colour = RampColour(YearShare(picture, i));
    const std::string year = std::to_string(picture.Years[i]);
    // A one-point hull has no outline to draw, so it is drawn as a small ring around that point.
    if (hull.size() == 1) {
      svg += "<circle class=\"hull\" data-year=\"" + year + "\" cx=\"" +
             Number(scale.X(hull[0].X)) + "\" cy=\"" + Number(scale.Y(hull[0].Y)) +
             "\" r=\"4\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.5\"/>\n";
      continue;
    }
    std::string points;
    for (const TPoint& p : hull) points += Number(scale.X(p.X)) + "," + Number(scale.Y(p.Y)) + " ";
    // Drops the trailing space; the hull has at least two points here, so the string is never
    // empty.
    points.pop_back();
    svg += "<polygon class=\"hull\" data-year=\"" + year + "\" points=\"" + points +
           "\" fill=\"none\" stroke=\"" + colour +
           "\" stroke-width=\"1.5\" stroke-opacity=\"0.85\"/>\n";
  }

  for (const auto& [name, series] : picture.Edges) {
    svg += "<path class=\"edge-track\" data-edge=\"" + Escaped(name) + "\" d=\"" +
           PathThrough(series.Points, scale) +
           "\" fill=\"none\" stroke=\"#d62728\" stroke-width=\"1.5\" stroke-dasharray=\"5 3\"/>\n";
    // Walking back from the end puts each edge's name beside its last finite point. An edge with
    // no finite point gets no label.
    for (auto p = series.Points.rbegin(); p != series.Points.rend(); ++p) {
      if (!std::isfinite(p->X) || !std::isfinite(p->Y)) continue;
      svg += "<text x=\"" + Number(scale.X(p->X) + 6) + "\" y=\"" + Number(scale.Y(p->Y) - 6) +
             "\" font-size=\"11\" fill=\"#d62728\" stroke=\"white\" stroke-width=\"3\" "
             "paint-order=\"stroke\">" +
             Escaped(name) + "</text>\n";
      break;
    }
  }

  const std::vector<TPoint>& track = picture.Track.Points;
  svg += "<path class=\"track\" d=\"" + PathThrough(track, scale) +
         "\" fill=\"none\" stroke=\"#222\" stroke-width=\"1.2\"/>\n";
  // Both start at track.size(), meaning none found yet. Track points are indexed like Years, so
  // each point gets its year and colour from its own index.
  std::size_t first = track.size();
  std::size_t last = track.size();
  for (std::size_t i = 0; i < track.size(); ++i) {
    if (!std::isfinite(track[i].X) || !std::isfinite(track[i].Y)) continue;
    if (first == track.size()) first = i;
    last = i;
    svg += "<circle class=\"track-point\" data-year=\"" + std::to_string(picture.Years[i]) +
           "\" cx=\"" + Number(scale.X(track[i].X)) + "\" cy=\"" + Number(scale.Y(track[i].Y)) +
           "\" r=\"3\" fill=\"" + RampColour(YearShare(picture, i)) +
           "\" stroke=\"#222\" stroke-width=\"0.5\"/>\n";
  }
  // The first and the last year beside their points, the first below, the
  // last above.
  auto label = [&](std::size_t i, double dy) {
    // dy is in pixels, where positive is downward: 14 puts the first year below its point and -7
    // puts the last above.
    svg += "<text class=\"track-label\" x=\"" + Number(scale.X(track[i].X) + 7) + "\" y=\"" +
           Number(scale.Y(track[i].Y) + dy) +
           "\" font-size=\"12\" font-weight=\"bold\" fill=\"#222\" stroke=\"white\" "
           "stroke-width=\"3\" paint-order=\"stroke\">" +
           std::to_string(picture.Years[i]) + "</text>\n";
  };
  if (first < track.size()) label(first, 14);
  // With one finite point, first equals last and its year is written only once.
  if (last < track.size() && last != first) label(last, -7);
  svg += "</g>\n";
}

void AppendColourBar(std::string& svg, const TRangePicture& picture, std::size_t drawn) {
  if (picture.Years.empty()) return;
  const double left = kMapFrame.Left;
  // The bar lies 66 pixels under the map frame, below the map's x tick labels and title.
  const double top = kMapFrame.Bottom + 66;
  const double width = kMapFrame.Width();
  svg += "<rect class=\"colour-bar\" x=\"" + Number(left) + "\" y=\"" + Number(top) +
         "\" width=\"" + Number(width) + "\" height=\"12\" fill=\"url(#year-ramp)\"/>\n";
  const int32_t firstYear = picture.Years.front();
  const int32_t lastYear = picture.Years.back();
  std::vector<double> ticks = Ticks(firstYear, lastYear, 6);
  svg += "<g font-size=\"12\" fill=\"#333\" text-anchor=\"middle\">\n";
  for (double tick : ticks) {
    // Only whole years between the first and the last are labelled. When there is a single year,
    // Ticks returns that year alone and it is placed at the bar's centre.
    const double t = lastYear > firstYear ? (tick - firstYear) / (lastYear - firstYear) : 0.5;
    if (t < 0 || t > 1 || tick != std::floor(tick)) continue;
    svg += "<text x=\"" + Number(left + t * width) + "\" y=\"" + Number(top + 26) + "\">" +
           Label(tick) + "</text>\n";
  }
  std::string note = "year of each hull and centroid";
  // The note counts the drawn hulls only when DrawnYears dropped some.
  if (drawn < picture.Years.size()) {
    note += ": hulls of " + std::to_string(drawn) + " of the " +
            std::to_string(picture.Years.size()) + " years, evenly spaced";
  }
  svg += "<text class=\"hull-note\" x=\"" + Number(left + width / 2) + "\" y=\"" + Number(top - 6) +
         "\">" + Escaped(note) + "</text>\n</g>\n";
}

void AppendSeriesChart(std::string& svg, const TFrame& frame, const TRangePicture& picture,
                       const std::vector<double>& values, const std::string& title,
                       const std::string& cssClass) {
  std::vector<double> years(picture.Years.begin(), picture.Years.end());
  std::pair<double, double> xs = Extent(years);
  std::pair<double, double> ys = Extent(values);
  // Example: values from 10 to 50 give a y range of 0 to 52.5, because the range first reaches
  // down to 0 and then gets 5% headroom above the top.
  ys.first = std::min(ys.first, 0.0);  // areas and populations read best from 0
  ys.second += (ys.second - ys.first) * 0.05;
  const TScale scale{xs.first,
                     ys.first,
                     frame.Width() / (xs.second - xs.first),
                     frame.Height() / (ys.second - ys.first),
                     frame.Left,
                     frame.Bottom};
  AppendAxes(svg, frame, scale, xs, ys, "year", title);
  std::vector<TPoint> points;
  // Each value is paired with the year of the same index, so the values are taken to be one per
  // year.
  for (std::size_t i = 0; i < values.size(); ++i) points.push_back({years[i], values[i]});
  svg += "<path class=\"" + cssClass + "\" d=\"" + PathThrough(points, scale) +
         "\" fill=\"none\" stroke=\"#3b528b\" stroke-width=\"1.5\"/>\n";
  svg += "<text x=\"" + Number(frame.Left) + "\" y=\"" + Number(frame.Top - 10) +
         "\" font-size=\"14\" fill=\"#222\">" + Escaped(title) + " over the years</text>\n";
}

}  // namespace

std::vector<std::size_t> TRangeSvg::DrawnYears(std::size_t yearCount) {
  std::vector<std::size_t> drawn;
  // With no more years than kMaxHulls, every year is drawn; otherwise kMaxHulls evenly spaced
  // indices are picked.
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
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      Number(kWidth) + "\" height=\"" + Number(kHeight) + "\" viewBox=\"0 0 " + Number(kWidth) +
      " " + Number(kHeight) + "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n";
  svg += "<title>" + Escaped(picture.Title) + "</title>\n<defs>\n";
  svg += "<clipPath id=\"map-clip\"><rect x=\"" + Number(kMapFrame.Left) + "\" y=\"" +
         Number(kMapFrame.Top) + "\" width=\"" + Number(kMapFrame.Width()) + "\" height=\"" +
         Number(kMapFrame.Height()) + "\"/></clipPath>\n";
  svg += "<linearGradient id=\"year-ramp\" x1=\"0\" x2=\"1\" y1=\"0\" y2=\"0\">\n";
  // The gradient's stops are the ramp's own stops, so the colour bar shows the same colours as the
  // hulls and track points.
  for (std::size_t i = 0; i < kRamp.size(); ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(kRamp.size() - 1);
    svg += "<stop offset=\"" + Number(t) + "\" stop-color=\"" + RampColour(t) + "\"/>\n";
  }
  svg += "</linearGradient>\n</defs>\n";
  // An opaque white background, so the picture does not take on the viewer's background colour.
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + Number(kMapFrame.Left) + "\" y=\"30\" font-size=\"16\" fill=\"#222\">" +
         Escaped(picture.Title) + "</text>\n";
  AppendMap(svg, picture);
  AppendColourBar(svg, picture, DrawnYears(picture.Years.size()).size());
  AppendSeriesChart(svg, kAreaFrame, picture, picture.Areas, "MCP area", "area-line");
  AppendSeriesChart(svg, kTotalFrame, picture, picture.Totals, "total population", "total-line");
  svg += "</svg>\n";
  return svg;
}

void TRangeSvg::Write(const std::string& path, const TRangePicture& picture) {
  const std::string svg = Draw(picture);
  // Binary mode writes the line feeds as they are. The stream is checked after opening, after
  // writing and after closing, so a failure at any of these steps raises the error.
  std::ofstream file(path, std::ios::binary);
  if (file) file.write(svg.data(), static_cast<std::streamsize>(svg.size()));
  if (file) file.close();
  if (!file) {
    throw TZavoduzadError("Cannot write SVG file \"" + path + "\": " + std::strerror(errno));
  }
}

}  // namespace zavoduzad
