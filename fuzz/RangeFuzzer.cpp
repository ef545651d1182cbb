// Zavoduzad-range on a file of arbitrary bytes with the options that draw
// the range: --mcp-percent (one or two shares), --wkt and --svg FILE, in a
// delimiter and order taken from a hash of the bytes. The run prints what
// the run without them prints, plus their columns; or, for a file that fails,
// the same message with status 1 and no picture. Their columns keep their
// promises: the MCP of 100 % is mcp_area; a share's MCP lies inside the MCP
// of a larger share; the shape is empty exactly when no patch is occupied, a
// point or a line where the area is 0, and a closed counter-clockwise ring
// whose area is mcp_area otherwise. The picture is a whole SVG document.
//
// For a quarter of the inputs (by hash), the bytes describe a file of
// patches at small whole coordinates instead, scaled by a power of two up to
// 2^1000 (each axis its own), and the centroids and the MCP of a share are
// checked against an exact reference in whole numbers: the centroid is the
// exact mean rounded once, and the kept patches are the nearest to it, ties
// to the earlier name, which gives the area of their hull.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "app/RunZavoduzadRange.h"

namespace zavoduzad::fuzz {
namespace {

const std::string& PicturePath() {
  static const std::string path = ScratchFile("-range.svg");
  return path;
}

// The options of the shapes and the picture, from the input's hash so that
// the bytes stay an MP file.
struct TShapeOptions {
  std::string Delimiter;
  std::vector<double> Percents;  // in the order given
  bool Wkt = false;
  bool Svg = false;
};

TShapeOptions ShapeOptionsOf(unsigned long long hash) {
  const char* const kDelimiters[] = {",", ";", "\t"};
  // 100 must equal mcp_area; 12.5 keeps fewer than three of up to 16
  // patches; 1e-9 keeps one.
  const double kPercents[] = {100, 95, 50, 12.5, 1e-9};
  TShapeOptions options;
  options.Delimiter = kDelimiters[hash % 3];
  const int count = static_cast<int>((hash >> 2) % 3);
  for (int i = 0; i < count; ++i) options.Percents.push_back(kPercents[(hash >> (4 + 3 * i)) % 5]);
  if (options.Percents.size() == 2 && options.Percents[0] == options.Percents[1]) {
    options.Percents.pop_back();  // the command refuses a share given twice
  }
  options.Wkt = (hash >> 12) % 4 != 0;
  options.Svg = (hash >> 14) % 2 == 0;
  return options;
}

std::string PercentText(double percent) {
  char digits[32];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, percent);
  return std::string(digits, result.ptr);
}

// The options first, the operands last, or the operands between the options,
// as the command line allows both.
std::vector<std::string> ArgumentsOf(const TShapeOptions& options, bool operandsFirst) {
  std::vector<std::string> arguments{"--delimiter", options.Delimiter};
  if (operandsFirst) arguments.insert(arguments.end(), {InputPath(), "2000"});
  for (double percent : options.Percents) {
    arguments.insert(arguments.end(), {"--mcp-percent", PercentText(percent)});
  }
  if (options.Wkt) arguments.push_back("--wkt");
  if (options.Svg) arguments.insert(arguments.end(), {"--svg", PicturePath()});
  if (!operandsFirst) arguments.insert(arguments.end(), {"--", InputPath(), "2000"});
  return arguments;
}

struct TRun {
  int Status = 0;
  std::string Out;
  std::string Err;
};

TRun Run(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunZavoduzadRange(arguments, out, err);
  return {status, out.str(), err.str()};
}

// Whether a successful run's standard error is as it should be: a warning of
// the 0-100 scale when every percent is at most 1, nothing otherwise.
bool ErrOfPercents(const TRun& run, const std::vector<double>& percents) {
  const bool small = std::all_of(percents.begin(), percents.end(), [](double p) { return p <= 1; });
  if (percents.empty() || !small) return run.Err.empty();
  return run.Err.rfind("Warning: --mcp-percent P is on a 0-100 scale: ", 0) == 0 &&
         run.Err.find('\n') == run.Err.size() - 1;
}

// The cells of a row: a cell that starts with a quote runs to the next lone
// quote, and a doubled quote inside stands for one.
std::vector<std::string> CellsOf(std::string_view row, const std::string& delimiter) {
  std::vector<std::string> cells;
  std::size_t at = 0;
  while (true) {
    std::string cell;
    if (at < row.size() && row[at] == '"') {
      ++at;
      while (true) {
        Check(at < row.size(), "a quoted cell is not closed");
        if (row[at] == '"' && (at + 1 >= row.size() || row[at + 1] != '"')) break;
        if (row[at] == '"') ++at;
        cell += row[at++];
      }
      ++at;
      Check(at == row.size() || row.substr(at, delimiter.size()) == delimiter,
            "a quoted cell goes on after its quote");
    } else {
      const std::size_t end = std::min(row.find(delimiter, at), row.size());
      cell = row.substr(at, end - at);
      at = end;
    }
    cells.push_back(cell);
    if (at == row.size()) return cells;
    at += delimiter.size();
  }
}

std::vector<std::vector<std::string>> RowsOf(const std::string& text,
                                             const std::string& delimiter) {
  std::vector<std::vector<std::string>> rows;
  std::size_t begin = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
    rows.push_back(CellsOf(std::string_view(text).substr(begin, end - begin), delimiter));
    begin = end + 1;
  }
  Check(begin == text.size(), "the table does not end with a line end");
  return rows;
}

double NumberOf(const std::string& cell) {
  double value = std::numeric_limits<double>::quiet_NaN();
  if (cell == "inf") return std::numeric_limits<double>::infinity();
  const std::from_chars_result result =
      std::from_chars(cell.data(), cell.data() + cell.size(), value);
  Check(result.ec == std::errc() && result.ptr == cell.data() + cell.size(), "a cell is no number");
  return value;
}

// At most `bound`, allowing for the rounding of two computed areas.
bool AtMost(double area, double bound) {
  if (std::isinf(bound)) return true;
  return area <= bound + bound * 1e-12;
}

struct TCorner {
  double X;
  double Y;
};

// "KIND (x y, x y)" or "POLYGON ((x y, ...))": the kind and the corners.
std::vector<TCorner> CornersOf(const std::string& wkt, std::string& kind) {
  const std::size_t open = wkt.find(" (");
  Check(open != std::string::npos && wkt.back() == ')', "a shape is no Well-Known Text");
  kind = wkt.substr(0, open);
  std::string_view list(wkt);
  list = list.substr(open + 2, list.size() - open - 3);
  if (kind == "POLYGON") {
    Check(list.size() >= 2 && list.front() == '(' && list.back() == ')',
          "a polygon lacks its ring");
    list = list.substr(1, list.size() - 2);
  }
  std::vector<TCorner> corners;
  std::size_t at = 0;
  while (at <= list.size()) {
    const std::size_t end = std::min(list.find(", ", at), list.size());
    const std::string_view pair = list.substr(at, end - at);
    const std::size_t space = pair.find(' ');
    Check(space != std::string_view::npos, "a corner lacks its y");
    corners.push_back({NumberOf(std::string(pair.substr(0, space))),
                       NumberOf(std::string(pair.substr(space + 1)))});
    at = end + 2;
  }
  return corners;
}

// A polygon's ring: closed, counter-clockwise, and enclosing `area` within
// what rounding explains (the shoelace sum around the first corner, whose
// error stays below a few units in the last place of its terms' sizes).
void CheckRing(const std::vector<TCorner>& ring, double area) {
  Check(ring.size() >= 4, "a polygon has fewer than three corners");
  Check(ring.front().X == ring.back().X && ring.front().Y == ring.back().Y,
        "a polygon's ring is not closed");
  if (!std::isfinite(area)) return;
  double twice = 0;
  double size = 0;
  for (std::size_t i = 1; i + 1 < ring.size(); ++i) {
    const double a = ring[i].X - ring[0].X;
    const double b = ring[i].Y - ring[0].Y;
    const double c = ring[i + 1].X - ring[0].X;
    const double d = ring[i + 1].Y - ring[0].Y;
    twice += a * d - c * b;
    size += std::fabs(a * d) + std::fabs(c * b);
  }
  if (!std::isfinite(twice) || !std::isfinite(size)) return;  // beyond doubles: not checked
  const double epsilon = std::numeric_limits<double>::epsilon();
  const double tolerance =
      (1e-12 + 8 * static_cast<double>(ring.size() + 8) * epsilon) * size + 1e-290;
  Check(twice >= -tolerance, "a polygon's ring runs clockwise");
  Check(std::fabs(twice / 2 - area) <= tolerance, "a polygon's area is not mcp_area");
}

void CheckShape(const std::string& wkt, double area, double occupied) {
  if (wkt.empty()) {
    Check(occupied == 0, "a year with occupied patches has no shape");
    return;
  }
  Check(occupied > 0, "a year without occupied patches has a shape");
  std::string kind;
  const std::vector<TCorner> corners = CornersOf(wkt, kind);
  if (kind == "POINT") {
    Check(corners.size() == 1 && area == 0, "a point shape is no single place of no area");
  } else if (kind == "LINESTRING") {
    Check(corners.size() == 2 && area == 0, "a line shape is no two ends of no area");
  } else {
    Check(kind == "POLYGON", "a shape of another kind");
    CheckRing(corners, area);
  }
}

std::size_t CountOf(const std::string& text, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

void CheckPicture(std::size_t years) {
  std::ifstream file(PicturePath(), std::ios::binary);
  Check(static_cast<bool>(file), "a run that succeeds writes no picture");
  const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Check(svg.rfind("<?xml ", 0) == 0, "the picture does not start as an XML document");
  Check(svg.size() >= 7 && svg.compare(svg.size() - 7, 7, "</svg>\n") == 0,
        "the picture does not end with its svg element");
  Check(CountOf(svg, "class=\"hull\"") <= std::min<std::size_t>(years, 100),
        "the picture draws more hulls than years, or more than 100");
  Check(CountOf(svg, "class=\"track-point\"") <= years, "more track points than years");
}

// ---- The exact reference on small whole coordinates ----------------------

struct TWholePatch {
  std::string Name;
  int64_t X;
  int64_t Y;
  std::vector<bool> Occupied;  // by year
};

// P as the fraction Numerator / Denominator, and in its shortest form, as
// typed and as the column is named.
struct TExactPercent {
  const char* Text;
  int64_t Numerator;
  int64_t Denominator;
};

constexpr TExactPercent kExactPercents[] = {
    {"33.3", 333, 10}, {"64.4", 644, 10}, {"2.2", 22, 10},
    {"50", 50, 1},     {"95", 95, 1},     {"12.5", 125, 10},
    {"80", 80, 1},     {"99.9", 999, 10}, {"1e-09", 1, 1000000000},
    {"60", 60, 1},     {"57.7", 577, 10}, {"70", 70, 1},
    {"28.6", 286, 10}, {"100", 100, 1},   {"40", 40, 1},
    {"14.3", 143, 10}};

// The powers of two of x and y.
constexpr int kScales[][2] = {{0, 0},       {0, 0},     {600, 0},      {0, 600},
                              {1000, 1000}, {-1000, 3}, {-1000, -1000}};

struct TWholeFile {
  std::vector<TWholePatch> Patches;
  std::size_t Years = 0;
  TExactPercent Percent{};
  int ScaleX = 0;
  int ScaleY = 0;
  std::string Text;
};

std::string ShortestText(double value) {
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

TWholeFile WholeFileOf(const uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  auto next = [&]() -> unsigned { return at < size ? data[at++] : 0; };
  TWholeFile file;
  const std::size_t patches = 1 + next() % 40;
  const unsigned rangeByte = next();
  const int64_t range = (rangeByte & 0x80) != 0 ? 1000 : 1 + rangeByte % 8;
  const unsigned scale = next() % std::size(kScales);
  file.ScaleX = kScales[scale][0];
  file.ScaleY = kScales[scale][1];
  file.Percent = kExactPercents[next() % std::size(kExactPercents)];
  file.Years = 1 + next() % 3;
  for (std::size_t i = 0; i < patches; ++i) {
    TWholePatch patch;
    // Names whose order is not the file's; the index keeps them apart.
    patch.Name = std::string(1, static_cast<char>('a' + next() % 4)) + std::to_string(i);
    patch.X = static_cast<int64_t>((next() << 8 | next()) % (2 * range + 1)) - range;
    patch.Y = static_cast<int64_t>((next() << 8 | next()) % (2 * range + 1)) - range;
    const unsigned occupied = next();
    for (std::size_t y = 0; y < file.Years; ++y)
      patch.Occupied.push_back(((occupied >> y) & 1) == 0);
    file.Patches.push_back(patch);
  }
  std::string& text = file.Text;
  text = "Whole coordinates\n";
  for (std::size_t i = 0; i < file.Patches.size(); ++i) {
    const TWholePatch& patch = file.Patches[i];
    text.append(patch.Name).append(",");
    text.append(ShortestText(std::ldexp(static_cast<double>(patch.X), file.ScaleX))).append(",");
    text.append(ShortestText(std::ldexp(static_cast<double>(patch.Y), file.ScaleY)));
    text.append(i == 0 ? ",1,h.KCH\n" : "\n");
  }
  text += "Migration\nPop. ALL\n";
  for (std::size_t y = 0; y < file.Years; ++y) text += "t\n";
  for (std::size_t i = 0; i < file.Patches.size(); ++i) {
    text.append("Pop. ").append(std::to_string(i + 1)).append("\n");
    for (std::size_t y = 0; y < file.Years; ++y)
      text += file.Patches[i].Occupied[y] ? "1\n" : "0\n";
  }
  return file;
}

__extension__ typedef __int128 TWide;

int SignOf(TWide value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

// The centroid coordinate sum / count rounded once, times 2^60: whole, as
// |sum / count| >= 1 / 40 unless 0, so the rounded mean is a multiple of
// 2^-58 at the finest.
TWide CentreTimes260(int64_t sum, int64_t count) {
  const double mean = static_cast<double>(sum) / static_cast<double>(count);  // sum is exact
  return static_cast<TWide>(std::ldexp(mean, 60));
}

// Whether a lies nearer than b to the centre (cx, cy) / 2^60, distances
// taken after scaling x by 2^shiftX and y by 2^shiftY: the sign of
// |a - c|^2 - |b - c|^2 = (xa - xb)(xa + xb - 2 cx) + (the same in y), each
// term whole once times 2^60 (below 2^82), the x term weighed by
// 2^(2 shiftX - 2 shiftY) where the scales differ (then by 2^1200 at least,
// so that it decides unless 0).
int CompareDistances(const TWholePatch& a, const TWholePatch& b, TWide cx, TWide cy, int shiftX,
                     int shiftY) {
  const TWide x = TWide{a.X - b.X} * (TWide{a.X + b.X} * (TWide{1} << 60) - 2 * cx);
  const TWide y = TWide{a.Y - b.Y} * (TWide{a.Y + b.Y} * (TWide{1} << 60) - 2 * cy);
  if (shiftX == shiftY) return SignOf(x + y);
  if (shiftX > shiftY) return x != 0 ? SignOf(x) : SignOf(y);
  return y != 0 ? SignOf(y) : SignOf(x);
}

// Twice the area of the convex hull of `points`, in whole numbers (a
// monotone chain).
int64_t TwiceHullArea(std::vector<std::pair<int64_t, int64_t>> points) {
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return 0;
  auto cross = [](const auto& o, const auto& a, const auto& b) {
    return (a.first - o.first) * (b.second - o.second) -
           (a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<int64_t, int64_t>> hull(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  int64_t twice = 0;
  for (std::size_t i = 0; i + 1 < k; ++i) {
    twice += hull[i].first * hull[i + 1].second - hull[i + 1].first * hull[i].second;
  }
  return twice;
}

void CheckWholeFile(const uint8_t* data, std::size_t size) {
  const TWholeFile file = WholeFileOf(data, size);
  WrittenInput(file.Text);
  const TRun run = Run({"--mcp-percent", file.Percent.Text, InputPath(), "2000"});
  Check(run.Status == 0 && ErrOfPercents(run, {file.Percent.Numerator /
                                               static_cast<double>(file.Percent.Denominator)}),
        "a file of whole coordinates fails");
  const std::vector<std::vector<std::string>> rows = RowsOf(run.Out, ",");
  Check(rows.size() == file.Years + 1, "a year too many or too few");
  Check(rows[0].size() == 9 && rows[0][4] == std::string("mcp_area_") + file.Percent.Text &&
            rows[0][5] == "centroid_x" && rows[0][6] == "centroid_y",
        "the columns of a share's MCP");
  std::vector<std::size_t> byName(file.Patches.size());
  for (std::size_t i = 0; i < byName.size(); ++i) byName[i] = i;
  std::sort(byName.begin(), byName.end(), [&](std::size_t a, std::size_t b) {
    return file.Patches[a].Name < file.Patches[b].Name;
  });
  for (std::size_t year = 0; year < file.Years; ++year) {
    const std::vector<std::string>& row = rows[year + 1];
    std::vector<const TWholePatch*> occupied;  // in name order
    int64_t sumX = 0;
    int64_t sumY = 0;
    for (std::size_t i : byName) {
      if (!file.Patches[i].Occupied[year]) continue;
      occupied.push_back(&file.Patches[i]);
      sumX += file.Patches[i].X;
      sumY += file.Patches[i].Y;
    }
    const auto count = static_cast<int64_t>(occupied.size());
    if (count == 0) {
      Check(row[5].empty() && row[6].empty(), "a year without occupied patches has a centroid");
      Check(row[4] == "0", "a year without occupied patches has an area");
      continue;
    }
    const double meanX = static_cast<double>(sumX) / static_cast<double>(count);
    const double meanY = static_cast<double>(sumY) / static_cast<double>(count);
    Check(NumberOf(row[5]) == std::ldexp(meanX, file.ScaleX), "centroid_x is not the exact mean");
    Check(NumberOf(row[6]) == std::ldexp(meanY, file.ScaleY), "centroid_y is not the exact mean");
    // The count kept: ceil(P n / 100) in whole numbers.
    const int64_t denominator = file.Percent.Denominator * 100;
    const int64_t kept =
        std::min(count, (file.Percent.Numerator * count + denominator - 1) / denominator);
    const TWide cx = CentreTimes260(sumX, count);
    const TWide cy = CentreTimes260(sumY, count);
    std::stable_sort(occupied.begin(), occupied.end(),
                     [&](const TWholePatch* a, const TWholePatch* b) {
                       return CompareDistances(*a, *b, cx, cy, file.ScaleX, file.ScaleY) < 0;
                     });
    std::vector<std::pair<int64_t, int64_t>> points;
    for (int64_t i = 0; i < kept; ++i) points.emplace_back(occupied[i]->X, occupied[i]->Y);
    const double exact = kept < 3 ? 0.0
                                  : std::ldexp(static_cast<double>(TwiceHullArea(points)),
                                               file.ScaleX + file.ScaleY - 1);
    const double area = NumberOf(row[4]);
    // Beyond the doubles: any area that says so.
    if (std::isinf(exact) || file.ScaleX + file.ScaleY < -1500) continue;
    // The hull's own rounding (a few units in the last place) is the hull's
    // to answer for; a wrong patch kept moves a whole area by at least 2^-1.
    Check(std::fabs(area - exact) <= exact * 0x1p-48, "a share's MCP keeps other patches");
  }
}

}  // namespace
}  // namespace zavoduzad::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zavoduzad::fuzz;
  const unsigned long long hash = HashOf(data, size);
  if ((hash >> 20) % 4 == 0) {
    CheckWholeFile(data, size);
    return 0;
  }
  const TShapeOptions options = ShapeOptionsOf(hash);
  WrittenInput(std::string_view(reinterpret_cast<const char*>(data), size));
  std::remove(PicturePath().c_str());

  const TRun plain = Run({"--delimiter", options.Delimiter, InputPath(), "2000"});
  const TRun shaped = Run(ArgumentsOf(options, (hash >> 15) % 2 == 0));
  if (plain.Status != 0) {
    Check(shaped.Status == plain.Status && shaped.Err == plain.Err && shaped.Out.empty(),
          "the options change how a file fails");
    Check(!std::filesystem::exists(PicturePath()), "a failed run leaves a picture");
    return 0;
  }
  Check(shaped.Status == 0 && ErrOfPercents(shaped, options.Percents),
        "the options make a file fail");

  const std::vector<std::vector<std::string>> rows = RowsOf(shaped.Out, options.Delimiter);
  const std::vector<std::vector<std::string>> plainRows = RowsOf(plain.Out, options.Delimiter);
  Check(rows.size() == plainRows.size(), "the options change the number of rows");
  // The added columns: the shares after mcp_area (column 3), the shape last.
  const std::size_t shares = options.Percents.size();
  const std::size_t added = shares + (options.Wkt ? 1 : 0);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    Check(row.size() == plainRows[r].size() + added, "the options add other columns");
    std::vector<std::string> others(row.begin(), row.begin() + 4);
    others.insert(others.end(), row.begin() + 4 + static_cast<std::ptrdiff_t>(shares),
                  row.end() - (options.Wkt ? 1 : 0));
    Check(others == plainRows[r], "the options change the other columns");
    if (r == 0) {
      for (std::size_t i = 0; i < shares; ++i) {
        Check(row[4 + i] == "mcp_area_" + PercentText(options.Percents[i]),
              "a share's column name");
      }
      Check(!options.Wkt || row.back() == "mcp_wkt", "the shape's column name");
      continue;
    }
    const double occupied = NumberOf(row[2]);
    const double area = NumberOf(row[3]);
    for (std::size_t i = 0; i < shares; ++i) {
      const double percent = options.Percents[i];
      const double shareArea = NumberOf(row[4 + i]);
      Check(shareArea >= 0, "a share's MCP area is negative");
      if (percent == 100) Check(row[4 + i] == row[3], "the MCP of 100 % is not mcp_area");
      Check(AtMost(shareArea, area), "a share's MCP is larger than the MCP");
      // ceil(P n / 100) below 3, with a margin for the rounding of P n.
      if (percent * occupied < 199.999) Check(shareArea == 0, "fewer than three kept give an area");
      for (std::size_t j = 0; j < shares; ++j) {
        if (options.Percents[j] < percent) {
          Check(AtMost(NumberOf(row[4 + j]), shareArea), "a smaller share has a larger MCP");
        }
      }
    }
    if (options.Wkt) CheckShape(row.back(), area, occupied);
  }
  if (options.Svg) CheckPicture(rows.size() - 1);
  return 0;
}
