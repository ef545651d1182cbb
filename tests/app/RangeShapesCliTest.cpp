// End-to-end tests of the shapes of the range that Zavoduzad-range gives:
// the MCP of a share of the patches (--mcp-percent) and each year's MCP as
// Well-Known Text (--wkt; tests/app/check_wkt.py reads it back with shapely),
// and the picture of the range (--svg; CTest's SvgIsValidXml parses it).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/RangeBinaryTest.h"
#include "io/TMessageText.h"

namespace {

using zavoduzad_test::RunResult;

class RangeShapesCliTest : public zavoduzad_test::RangeBinaryTest {};

const std::string kExample = std::string(ZAVODUZAD_EXAMPLES) + "/twelve_patches.mp";
const std::string kOutlier = std::string(ZAVODUZAD_FIXTURES) + "/range/outlier.mp";
const std::string kRangeTableDoc = std::string(ZAVODUZAD_EXAMPLES) + "/../docs/range-table.md";

// The cells of column `name` of a comma-separated table without quotes.
std::vector<std::string> Column(const std::string& table, const std::string& name) {
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);
  std::size_t index = 0;
  {
    std::istringstream header(line);
    std::string cell;
    while (std::getline(header, cell, ',') && cell != name) ++index;
  }
  std::vector<std::string> cells;
  while (std::getline(lines, line)) {
    std::istringstream row(line + ",");
    std::string cell;
    for (std::size_t i = 0; i <= index; ++i) std::getline(row, cell, ',');
    cells.push_back(cell);
  }
  return cells;
}

// The worked example of docs/range-table.md, worked out there by hand (A and
// D tie; A, the earlier name, is kept), checked here and in the document.
TEST_F(RangeShapesCliTest, PercentMcpOfTheDocumentedExample) {
  const std::string expected =
      "year,total_population,occupied_patches,mcp_area,mcp_area_80,mcp_area_60,centroid_x,"
      "centroid_y,weighted_x,weighted_y\n"
      "2000,5,5,31.25,19.5,4.5,0,0,0,0\n"
      "2001,3,3,4.5,4.5,0,-1.3333333333333333,0.5,-1.3333333333333333,0.5\n"
      "2002,0,0,0,0,0,,,,\n";
  EXPECT_EQ(Table({"--mcp-percent", "80", "--mcp-percent", "60", kOutlier, "2000"}), expected);
  std::string indented;
  std::istringstream lines(expected);
  for (std::string line; std::getline(lines, line);) indented += "    " + line + "\n";
  EXPECT_NE(zavoduzad_test::ReadFile(kRangeTableDoc).find(indented), std::string::npos)
      << "docs/range-table.md's example table differs from\n"
      << indented;
}

// Distances from the centroid as printed, compared exactly, and centroids
// that are the exact means rounded once, up to the largest coordinates.
// tied_at_the_cut.mp: B (-2, 2) and A (3, -1) lie exactly as far from the
// exact mean (1/3, 2/9), but B is nearer the printed centroid, so 33.3 %
// keeps P, Q and B (area 1; with A, the earlier name, 0.5). 64.4 % of 9 is
// 5.796: 6 kept. huge_coordinates.mp: 2000 four patches with x from 9e307
// to 1e308 (the plain sum overflowed); 2001 x = 1e300, 1 and -1e300 (the
// plain sum cancelled to 0); 2002 five patches 1e200 apart, whose squared
// distances overflow the doubles: 60 % keeps F (0, 1.5), D (0, -5) and
// B (1e200, 0), area 3.25e200 (A, the earliest name, gave 1.625e201).
TEST_F(RangeShapesCliTest, PercentMcpAndCentroidsHoldExactly) {
  const std::string tied = std::string(ZAVODUZAD_FIXTURES) + "/range/tied_at_the_cut.mp";
  const std::string tiedTable = Table({"--mcp-percent", "33.3", tied, "2000"});
  EXPECT_EQ(Column(tiedTable, "mcp_area_33.3"), (std::vector<std::string>{"1"})) << tiedTable;
  EXPECT_EQ(Column(tiedTable, "centroid_x"), (std::vector<std::string>{"0.3333333333333333"}));
  EXPECT_EQ(Column(tiedTable, "centroid_y"), (std::vector<std::string>{"0.2222222222222222"}));

  const std::string huge = std::string(ZAVODUZAD_FIXTURES) + "/range/huge_coordinates.mp";
  const std::string table = Table({"--mcp-percent", "60", huge, "2000"});
  EXPECT_EQ(
      Column(table, "centroid_x"),
      (std::vector<std::string>{"9.625e+307", "0.3333333333333333", "-6.798566308054619e+183"}))
      << table;
  EXPECT_EQ(Column(table, "mcp_area_60")[2], "3.25e+200") << table;
}

// P counts from its decimal text: 64.4 % of 250 is 161 exactly and 2.2 % of
// 1500 is 33, where doubles give 161.00000000000003 and 33.000000000000004
// and kept one patch more. 250 patches on a 25 by 10 grid, all occupied:
// the 161 nearest the centre (12, 4.5) and the 162 nearest differ in area
// (140 and 25 with one more).
TEST_F(RangeShapesCliTest, PercentCountsFromTheDecimalText) {
  auto gridFile = [&](int columns, int rows) {
    std::string text = "Grid\n";
    for (int i = 0; i < columns * rows; ++i) {
      text.append("g").append(std::to_string(1000 + i)).append(",");
      text.append(std::to_string(i % columns)).append(",").append(std::to_string(i / columns));
      text.append(i == 0 ? ",1,h.KCH\n" : "\n");
    }
    text += "Migration\nPop. ALL\nt\n";
    for (int i = 0; i < columns * rows; ++i) {
      text.append("Pop. ").append(std::to_string(i + 1)).append("\n1\n");
    }
    return text;
  };
  struct TCase {
    int Columns;
    int Rows;
    std::string Percent;
    std::string Area;
  };
  const TCase cases[] = {{25, 10, "64.4", "139.5"}, {50, 30, "2.2", "24.5"}};
  for (const TCase& c : cases) {
    const std::string path = (dir_ / "grid.mp").string();
    {
      std::ofstream out(path, std::ios::binary);
      out << gridFile(c.Columns, c.Rows);
    }
    const std::string table = Table({"--mcp-percent", c.Percent, path, "2000"});
    EXPECT_EQ(Column(table, "mcp_area_" + c.Percent), (std::vector<std::string>{c.Area})) << table;
  }
}

// 100 % keeps every occupied patch: the plain MCP to the last digit. The
// column is named by P in its shortest form, in the order given.
TEST_F(RangeShapesCliTest, HundredPercentIsTheMcp) {
  for (const std::string& file : {kExample, kOutlier}) {
    const std::string table =
        Table({file, "2000", "--mcp-percent=1e2", "--mcp-percent", "50.0", "--clean", "1"});
    EXPECT_EQ(Column(table, "mcp_area_100"), Column(table, "mcp_area")) << file;
    EXPECT_NE(table.find(",mcp_area,mcp_area_100,mcp_area_50,centroid_x,"), std::string::npos)
        << table;
  }
}

// The hull of the example's years as drawn on its grid: 2001 one patch,
// 2003 three on the line y = 0 (start 1 at (10, 0), between its ends, is no
// end), 2005 the square whose bottom edge holds the start point, which is no
// corner. The last column, quoted with a comma between cells and not with a
// semicolon.
TEST_F(RangeShapesCliTest, WktOfTheExampleYears) {
  const std::string table = Table({"--wkt", kExample, "2000"});
  for (const std::string& line : {
           std::string("year,total_population,occupied_patches,mcp_area,centroid_x,centroid_y,"
                       "weighted_x,weighted_y,mcp_wkt\n2000,0,0,0,,,,,\n"),
           std::string(",10,10,10,10,\"POINT (10 10)\"\n"),
           std::string(",0,\"LINESTRING (0 0, 20 0)\"\n2004,"),
           std::string(",\"POLYGON ((0 0, 20 0, 20 20, 0 20, 0 0))\"\n2005,"),
           std::string("400,10,10,10.591016548463356,12.127659574468085,"
                       "\"POLYGON ((0 0, 20 0, 20 20, 0 20, 0 0))\"\n2006,"),
       }) {
    EXPECT_NE(table.find(line), std::string::npos) << line << " in\n" << table;
  }
  const std::string semicolons = Table({"--wkt", "--delimiter", ";", kExample, "2000"});
  EXPECT_NE(semicolons.find(";POLYGON ((0 0, 20 0, 20 20, 0 20, 0 0))\n2005;"), std::string::npos)
      << semicolons;
  const RunResult valued = Range({"--wkt=1", kExample, "2000"});
  EXPECT_EQ(valued.status, 1);
  EXPECT_EQ(valued.err.substr(0, valued.err.find('\n')), "Option --wkt takes no value: --wkt=1");
}

// A, the first of the lowest patches, lies inside the bottom edge B-C: the
// ring holds corners only, from B, and the area is exact (the fan around the
// mean of the five corners, (1.6, 0.6), gave 3.9999999999999996). In 2002 A
// is a corner and starts the ring; in 2003 A, B and C lie on one line.
TEST_F(RangeShapesCliTest, WktRingHoldsCornersOnly) {
  const std::string file = std::string(ZAVODUZAD_FIXTURES) + "/range/edge_point.mp";
  const RunResult run = Range({"--wkt", "--delimiter", ";", file, "2000"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "year;total_population;occupied_patches;mcp_area;centroid_x;centroid_y;weighted_x;"
            "weighted_y;mcp_wkt\n"
            "2000;15;5;4;1.6;0.6;1.8;0.9333333333333333;POLYGON ((0 0, 3 0, 3 1, 1 2, 0 0))\n"
            "2001;11;4;3;1.25;0.5;1.3636363636363635;0.9090909090909091;"
            "POLYGON ((0 0, 3 0, 1 2, 0 0))\n"
            "2002;13;4;3;2;0.75;2.076923076923077;1.0769230769230769;"
            "POLYGON ((1 0, 3 0, 3 1, 1 2, 1 0))\n"
            "2003;6;3;0;1.3333333333333333;0;1.6666666666666667;0;LINESTRING (0 0, 3 0)\n");
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// One hull outline per year with an occupied patch, one track point per
// year whose weighted centroid the table gives (both cells finite), one
// dashed track per edge; the table is the same as without the picture.
TEST_F(RangeShapesCliTest, SvgDrawsAHullPerYearAndAPointPerCentroid) {
  const std::string svgPath = (dir_ / "range.svg").string();
  const std::string fixtures = std::string(ZAVODUZAD_FIXTURES) + "/range/";
  for (const std::string& file : {kExample, kOutlier, fixtures + "four_corners.mp",
                                  fixtures + "moving_north.mp", fixtures + "decimal_hulls.mp"}) {
    const std::vector<std::string> options = {file,        "2000",   "--edge",
                                              "0.5,X,low", "--edge", "0.1,Y,high"};
    std::vector<std::string> drawing = options;
    drawing.insert(drawing.end(), {"--svg", svgPath});
    const std::string table = Table(drawing);
    EXPECT_EQ(table, Table(options)) << file;
    const std::string svg = zavoduzad_test::ReadFile(svgPath);
    std::size_t occupiedYears = 0;
    for (const std::string& cell : Column(table, "occupied_patches")) occupiedYears += cell != "0";
    const std::vector<std::string> xs = Column(table, "weighted_x");
    const std::vector<std::string> ys = Column(table, "weighted_y");
    std::size_t centroids = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      centroids += !xs[i].empty() && !ys[i].empty() && xs[i].find("inf") == std::string::npos &&
                   ys[i].find("inf") == std::string::npos;
    }
    EXPECT_GT(occupiedYears, 0u) << file;
    EXPECT_EQ(Count(svg, "class=\"hull\""), occupiedYears) << file;
    EXPECT_EQ(Count(svg, "class=\"track-point\""), centroids) << file;
    EXPECT_EQ(Count(svg, "class=\"edge-track\""), 2u) << file;
    EXPECT_EQ(Count(svg, "evenly spaced"), 0u) << file;
  }
}

// 250 years: 100 hulls, the first and the last year among them, and a note
// that says so; still a track point every year.
TEST_F(RangeShapesCliTest, SvgOfManyYearsDrawsAHundredHulls) {
  const std::string path = (dir_ / "long.mp").string();
  {
    std::ofstream file(path);
    file << "a,0,0,1,h.KCH\nb,10,0\nc,5,8\nMigration\nPop. ALL\n";
    for (int year = 0; year < 250; ++year) file << "t\n";
    for (int block = 1; block <= 3; ++block) {
      file << "Pop. " << block << "\n";
      for (int year = 0; year < 250; ++year) file << 1 + (year + block) % 3 << "\n";
    }
  }
  const std::string svgPath = (dir_ / "long.svg").string();
  Table({"--svg=" + svgPath, path, "1800"});
  const std::string svg = zavoduzad_test::ReadFile(svgPath);
  EXPECT_EQ(Count(svg, "class=\"hull\""), 100u);
  EXPECT_EQ(Count(svg, "class=\"hull\" data-year=\"1800\""), 1u);
  EXPECT_EQ(Count(svg, "class=\"hull\" data-year=\"2049\""), 1u);
  EXPECT_EQ(Count(svg, "class=\"track-point\""), 250u);
  EXPECT_EQ(Count(svg, "hulls of 100 of the 250 years, evenly spaced"), 1u);
}

// The path in the message is quoted as every message quotes paths: no
// escape sequence or line feed of it reaches the terminal.
TEST_F(RangeShapesCliTest, SvgThatCannotBeWrittenFailsWithoutATable) {
  for (const auto& [path, shown] : {
           std::pair<std::string, std::string>{"/no/such/folder/range.svg",
                                               "/no/such/folder/range.svg"},
           {"/no/such/\x1b[2J\nfolder/range.svg", "/no/such/?[2J?folder/range.svg"},
       }) {
    const RunResult run = Range({"--svg", path, kExample, "2000"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Cannot write SVG file \"" + shown + "\": No such file or directory\n");
  }
  const RunResult empty = Range({"--svg=", kExample, "2000"});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err.substr(0, empty.err.find('\n')), "--svg FILE must not be empty");
}

// A path as the messages quote it.
std::string Quote(const std::filesystem::path& path) {
  return zavoduzad::TMessageText::Quote(zavoduzad_test::Utf8(path));
}

// The files of a folder, by name.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(zavoduzad_test::Utf8(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A picture path that names the MP file, however it names it, is refused
// before anything is written: the file stays as it was.
TEST_F(RangeShapesCliTest, SvgThatIsTheMpFileIsRefused) {
  const std::filesystem::path mp = dir_ / "run.mp";
  std::filesystem::copy_file(kExample, mp);
  std::filesystem::create_hard_link(mp, dir_ / "linked.mp");
  const std::string bytes = zavoduzad_test::ReadFile(mp);
  using zavoduzad_test::RunOptions;
  const RunOptions inFolder{RunOptions::Input::kEmpty, {}, dir_};
  const RunOptions redirected{RunOptions::Input::kRedirected, mp, dir_};
  const struct {
    std::vector<std::string> arguments;
    RunOptions options;
    std::string svg;
  } cases[] = {
      {{"--svg", "run.mp", "run.mp", "2000"}, inFolder, "run.mp"},
      {{"--svg", "./run.mp", "run.mp", "2000"}, inFolder, "./run.mp"},
      {{"--svg=" + zavoduzad_test::Utf8(mp), "run.mp", "2000"}, inFolder, zavoduzad_test::Utf8(mp)},
      {{"--svg", "linked.mp", "run.mp", "2000"}, inFolder, "linked.mp"},
      {{"--svg", "run.mp", "-", "2000"}, redirected, "run.mp"},
  };
  for (const auto& c : cases) {
    const RunResult run = Run(ZAVODUZAD_RANGE_BINARY, c.arguments, c.options);
    EXPECT_EQ(run.status, 1) << c.svg;
    EXPECT_EQ(run.out, "") << c.svg;
    EXPECT_EQ(run.err, "Cannot write SVG file " + zavoduzad::TMessageText::Quote(c.svg) +
                           ": it is the MP file\n");
    EXPECT_EQ(zavoduzad_test::ReadFile(mp), bytes) << c.svg;
    EXPECT_EQ(FilesIn(dir_), (std::vector<std::string>{"linked.mp", "run.mp", "stderr", "stdout"}));
  }
  // Another file of the same text, beside it, is written.
  std::filesystem::create_directory(dir_ / "copy");
  std::filesystem::copy_file(mp, dir_ / "copy" / "run.mp");
  Table(
      {"--svg", zavoduzad_test::Utf8(dir_ / "copy" / "run.mp"), zavoduzad_test::Utf8(mp), "2000"});
  EXPECT_EQ(zavoduzad_test::ReadFile(mp), bytes);
  EXPECT_EQ(zavoduzad_test::ReadFile(dir_ / "copy" / "run.mp").rfind("<?xml ", 0), 0u);
}

// A picture that cannot be written whole leaves the earlier one as it was,
// and no other file: a folder in its place, and (on POSIX systems) a file
// size limit below the picture's size.
TEST_F(RangeShapesCliTest, SvgThatFailsLeavesTheEarlierPicture) {
  const std::filesystem::path pictures = dir_ / "pictures";
  std::filesystem::create_directories(pictures / "folder.svg");
  const RunResult folder =
      Range({"--svg", zavoduzad_test::Utf8(pictures / "folder.svg"), kExample, "2000"});
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.out, "");
  EXPECT_EQ(folder.err,
            "Cannot write SVG file " + Quote(pictures / "folder.svg") + ": Is a directory\n");
  EXPECT_EQ(FilesIn(pictures), std::vector<std::string>{"folder.svg"});
#ifndef _WIN32
  const std::filesystem::path svg = pictures / "range.svg";
  Table({"--svg", svg.string(), kOutlier, "2000"});
  const std::string earlier = zavoduzad_test::ReadFile(svg);
  // 8 blocks of 512 bytes (or of 1024, as some shells count them): less
  // than the example's picture (11.8 kB), more than the message.
  using zavoduzad_test::ShellQuote;
  const int status =
      zavoduzad_test::RunShell("ulimit -f 8 && " + ShellQuote(ZAVODUZAD_RANGE_BINARY) + " --svg " +
                               ShellQuote(svg) + " " + ShellQuote(kExample) + " 2000 >" +
                               ShellQuote(dir_ / "stdout") + " 2>" + ShellQuote(dir_ / "stderr"));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(zavoduzad_test::ReadFile(dir_ / "stdout"), "");
  EXPECT_EQ(zavoduzad_test::ReadFile(dir_ / "stderr"),
            "Cannot write SVG file " + Quote(svg) + ": File too large\n");
  EXPECT_EQ(zavoduzad_test::ReadFile(svg), earlier);
  EXPECT_EQ(FilesIn(pictures), (std::vector<std::string>{"folder.svg", "range.svg"}));
  // A picture written over keeps the earlier one's permissions.
  namespace fs = std::filesystem;
  fs::permissions(svg, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  Table({"--svg", svg.string(), kExample, "2000"});
  EXPECT_EQ(fs::status(svg).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_NE(zavoduzad_test::ReadFile(svg), earlier);
#endif
}

// The picture is written under the name given, beyond ASCII too (on Windows
// through the wide-character API), and titled with the MP file's name
// without its folders: after '/', and on Windows after '\\' too.
TEST_F(RangeShapesCliTest, SvgIsNamedAndTitledAsGiven) {
  const std::filesystem::path folder = dir_ / std::filesystem::path(u8"Ñandú");
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(kExample, folder / "run.mp");
  const std::filesystem::path svg = folder / std::filesystem::path(u8"Ñandú.svg");
  Table({"--svg", zavoduzad_test::Utf8(svg), zavoduzad_test::Utf8(folder / "run.mp"), "2000"});
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"run.mp", "Ñandú.svg"}));
  EXPECT_NE(zavoduzad_test::ReadFile(svg).find("<title>run.mp, 2000 to 2012: "), std::string::npos);
#ifdef _WIN32
  const std::string backslashed = zavoduzad_test::Utf8(dir_) + "\\Ñandú\\run.mp";
  const std::string title = "<title>run.mp, 2000";
#else
  // A backslash is part of a name here.
  std::filesystem::copy_file(kExample, folder / "a\\b.mp");
  const std::string backslashed = zavoduzad_test::Utf8(folder / "a\\b.mp");
  const std::string title = "<title>a\\b.mp, 2000";
#endif
  Table({"--svg", zavoduzad_test::Utf8(svg), backslashed, "2000"});
  EXPECT_NE(zavoduzad_test::ReadFile(svg).find(title), std::string::npos) << title;
}

TEST_F(RangeShapesCliTest, MistakenPercentsAreRefused) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--mcp-percent"}, "Option --mcp-percent needs a value"},
      {{"--mcp-percent", "0"}, "--mcp-percent P must be greater than 0 and at most 100: 0"},
      {{"--mcp-percent", "100.5"}, "--mcp-percent P must be greater than 0 and at most 100: 100.5"},
      {{"--mcp-percent", "-5"}, "--mcp-percent P must be greater than 0 and at most 100: -5"},
      {{"--mcp-percent", "nan"}, "--mcp-percent P must be greater than 0 and at most 100: nan"},
      {{"--mcp-percent", "95%"}, "--mcp-percent P is not a number: 95%"},
      {{"--mcp-percent", "0.95", "--mcp-percent", "95e-2"}, "--mcp-percent 95e-2 is given twice"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {kOutlier, "2000"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const RunResult run = Range(arguments);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message);
  }
}

}  // namespace
