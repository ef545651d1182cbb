// Zavoduzad-range on a file of arbitrary bytes with the options that draw
// the range: --mcp-percent (one or two shares), --wkt and --svg FILE, in a
// delimiter and order taken from a hash of the bytes. The run prints what
// the run without them prints, plus their columns; or, for a file that fails,
// the same message with status 1 and no picture. Their columns keep their
// promises: the MCP of 100 % is mcp_area; a share's MCP lies inside the MCP
// of a larger share; the shape is empty exactly when no patch is occupied, a
// point or a line where the area is 0, and a closed counter-clockwise ring
// whose area is mcp_area otherwise. The picture is a whole SVG document.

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

}  // namespace
}  // namespace zavoduzad::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zavoduzad::fuzz;
  const unsigned long long hash = HashOf(data, size);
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
  Check(shaped.Status == 0 && shaped.Err.empty(), "the options make a file fail");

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
