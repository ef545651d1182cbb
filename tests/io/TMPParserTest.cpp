/*
 * Tests the MP reader through its stream, path and sink entry points, checking the scale, patches,
 * years and block populations it builds from text. Failures are checked by comparing the whole
 * message of the thrown TZavoduzadError, including its line number. The last test writes a large
 * temporary file with a sink that truncates it once the first block arrives, so reading a file
 * that shrinks while it is read is covered too.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "io/TMPParser.h"
#include "io/TMPSink.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {
namespace {

// Wraps the text in a stream so each test gives only the file's contents; the default start year
// of 2000 is why the example's years run from 2000 to 2002.
TPatches Load(const std::string& text, int32_t startYear = 2000) {
  std::istringstream stream(text);
  return TMPParser::LoadMP(stream, startYear);
}

// A file that loads returns "(no failure)", which matches no expected message, so a missing error
// fails the comparison instead of passing silently.
std::string LoadError(const std::string& text, int32_t startYear = 2000) {
  try {
    Load(text, startYear);
  } catch (const TZavoduzadError& error) {
    return error.what();
  }
  return "(no failure)";
}

// Keeps only the population of each entry, in the order Populations() gives them, so tests compare
// plain lists without the years.
std::vector<double> Values(const TPatch& patch) {
  std::vector<double> values;
  for (const TYearPopulation& entry : patch.Populations()) values.push_back(entry.Population);
  return values;
}

// Three patches and three lines under "Pop. ALL", so three time steps; each block line gives its
// first number, so "90 85" reads as 90 and the second column is ignored.
const char* const kExample =
    "Example model output\n"
    "Cell size 2.5 km\n"
    "North,10.0,20.0,80,hab.KCH\n"
    "South,30.5,40.0,60,hab.KCH\n"
    "East,15.0,5.0,40,hab.KCH\n"
    "Migration\n"
    "0.10,0.20,0.30\n"
    "Pop. ALL\n"
    "150 140\n140 130\n130 120\n"
    "Pop. 1\n90 85\n0 0\n0 0\n"
    "Pop. 2\n60 55\n70 65\n80 75\n"
    "Pop. 3\n0 0\n70 65\n50 45\n";

// North's line has a fifth field before ".KCH", yet its Tag is empty.
TEST(TMPParserTest, ReadsPatchesScaleAndPopulations) {
  const TPatches patches = Load(kExample);
  EXPECT_EQ(patches.Scale(), 2.5);
  ASSERT_EQ(patches.Size(), 3u);
  const TPatch& north = patches.GetPatch("North");
  EXPECT_EQ(north.Coordinates(), (TPoint{10, 20}));
  EXPECT_EQ(north.Tag(), "");
  EXPECT_EQ(north.GetYearList(), (std::vector<int32_t>{2000, 2001, 2002}));
  EXPECT_EQ(Values(north), (std::vector<double>{90, 0, 0}));
  EXPECT_EQ(Values(patches.GetPatch("South")), (std::vector<double>{60, 70, 80}));
  EXPECT_EQ(Values(patches.GetPatch("East")), (std::vector<double>{0, 70, 50}));
}

// Windows line ends, blank lines inside blocks, one-character values and a
// last line without a line end all read as the same populations.
TEST(TMPParserTest, LineEndsBlankLinesAndShortValuesDoNotShiftBlocks) {
  // Every LF becomes CR LF, so the first variant is the example with Windows line ends.
  std::string crlf;
  for (char c : std::string(kExample))
    crlf += (c == '\n') ? std::string("\r\n") : std::string(1, c);
  // The second variant has no title line, no migration values and South and East without a fifth
  // field. Pop. 1 holds "90", "", "0", "   " and "0", which give three values because lines
  // holding only blanks are skipped. The file ends on "50" with no line end.
  const std::string variants[] = {
      crlf,
      "Cell size 2.5 km\nNorth,10.0,20.0,80,hab.KCH\nSouth,30.5,40.0\nEast,15.0,5.0\nMigration\n"
      "Pop. ALL\n150\n140\n130\n"
      "Pop. 1\n90\n\n0\n   \n0\nPop. 2\n60\n70\n80\nPop. 3\n0\t\n70 65\n50",
  };
  for (const std::string& text : variants) {
    const TPatches patches = Load(text);
    EXPECT_EQ(patches.Scale(), 2.5);
    EXPECT_EQ(patches.GetPatch("North").Coordinates(), (TPoint{10, 20}));
    EXPECT_EQ(Values(patches.GetPatch("North")), (std::vector<double>{90, 0, 0}));
    EXPECT_EQ(Values(patches.GetPatch("South")), (std::vector<double>{60, 70, 80}));
    EXPECT_EQ(Values(patches.GetPatch("East")), (std::vector<double>{0, 70, 50}));
  }
}

// Blocks arrive as 2 and then 1, yet each goes to the patch its header names (1 is A, 2 is B). The
// "t" lines under Pop. ALL are no numbers but still count as two time steps.
TEST(TMPParserTest, BlocksAreMatchedByTheirNumberAndLaterBlocksWin) {
  const TPatches patches = Load(
      "A,0,0.KCH\nB,1,1\nMigration\nPop. ALL\nt\nt\n"
      "Pop. 2\n5\n6\nPop. 1\n1\n2\n");
  EXPECT_EQ(Values(patches.GetPatch("A")), (std::vector<double>{1, 2}));
  EXPECT_EQ(Values(patches.GetPatch("B")), (std::vector<double>{5, 6}));

  // Two patch lines of one name: the later line wins, both numbers lead to
  // it, and one block fewer is read (the block "Pop. 2" is never reached).
  const TPatches twice = Load("A,0,0.KCH\nA,3,3\nMigration\nPop. ALL\nt\nPop. 2\n1\nPop. 1\n9\n");
  ASSERT_EQ(twice.Size(), 1u);
  EXPECT_EQ(twice.GetPatch("A").Coordinates(), (TPoint{3, 3}));
  EXPECT_EQ(Values(twice.GetPatch("A")), (std::vector<double>{1}));
}

// Start year -1 gives -1, 0 and 1. Start year 2147483645 plus two more steps ends exactly at the
// largest int32_t.
TEST(TMPParserTest, YearsRunFromTheStartYear) {
  const TPatches patches = Load(kExample, -1);
  EXPECT_EQ(patches.GetPatch("North").GetYearList(), (std::vector<int32_t>{-1, 0, 1}));
  const TPatches last = Load(kExample, 2147483645);
  EXPECT_EQ(last.GetPatch("East").LastYear(), 2147483647);
}

// With no line holding km the scale stays 1.0, and the first such line wins over a later one. The
// last two cases hold km but give 0.0 from the text before it.
TEST(TMPParserTest, ScaleComesFromTheFirstLineHoldingKm) {
  struct Case {
    const char* firstLines;
    double scale;
  } cases[] = {
      {"no scale here\n", 1.0},
      {"Cell size 2.5 km\nCell size 9 km\n", 2.5},
      {"Dimension 2.5 km\n", 0.0},  // the word before the m of Dimension is Di
      {"km\n", 0.0},
  };
  for (const Case& c : cases) {
    // A one-patch list closed by Migration makes each case a valid file with no population
    // section.
    EXPECT_EQ(Load(std::string(c.firstLines) + "A,0,0.KCH\nMigration\n").Scale(), c.scale)
        << c.firstLines;
  }
}

// A patch list without "Pop. ALL" loads patches with empty year lists. A population section
// without a patch list loads no patches instead of failing, unlike the empty file, which has
// neither.
TEST(TMPParserTest, FilesWithoutPopulationsOrPatches) {
  const TPatches noSection = Load("A,1,2,x.KCH\nMigration\ntrailing\n");
  ASSERT_EQ(noSection.Size(), 1u);
  EXPECT_TRUE(noSection.GetPatch("A").GetYearList().empty());

  EXPECT_EQ(Load("header\nPop. ALL\n1\n2\nPop. 1\n").Size(), 0u);

  // No time steps: every block is its header alone.
  const TPatches noSteps = Load("A,1,2.KCH\nMigration\nPop. ALL\nPop. 1\n");
  EXPECT_TRUE(noSteps.GetPatch("A").GetYearList().empty());
}

// The spaces around the name are kept. The empty field between the commas is dropped, so 3 and 4
// become x and y, and fields after y are ignored.
TEST(TMPParserTest, PatchLinesKeepTheNameAsWritten) {
  const TPatch patch = TMPParser::ParsePatchLine(" My patch ,,3,4,extra,fields");
  EXPECT_EQ(patch.Name(), " My patch ");
  EXPECT_EQ(patch.Coordinates(), (TPoint{3, 4}));
}

// Delimiters are a set of single characters, so "km" splits at each k and m, and an empty set
// leaves the text as one token.
TEST(TMPParserTest, TokenizeDropsEmptyTokens) {
  struct Case {
    const char* text;
    const char* delimiters;
    std::vector<std::string> tokens;
  } cases[] = {
      {"A,,3,4", ",", {"A", "3", "4"}},
      {",,a,", ",", {"a"}},
      {"", ",", {}},
      {",,,", ",", {}},
      {"a b", "", {"a b"}},
      {"", "", {}},
      {"Pop. 12", ". ", {"Pop", "12"}},
      {"x km y", "km", {"x ", " y"}},
  };
  for (const Case& c : cases) {
    // The "kept" entry checks that Tokenize appends to the vector rather than clearing it.
    std::vector<std::string> tokens{"kept"};
    TMPParser::Tokenize(c.text, tokens, c.delimiters);
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), c.tokens.begin(), c.tokens.end());
    EXPECT_EQ(tokens, expected) << c.text;
  }
}

TEST(TMPParserTest, BrokenFilesFailWithAClearMessage) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  } cases[] = {
      {"empty file", "",
       "Not an MP file: no patch list (\".KCH\", \"Pop\" or \".DCH\") and no population section "
       "(\"Pop. ALL\") found"},
      {"short patch line", "A,1,2.KCH\nB,1\nMigration\n",
       "Line 2: patch line needs a name, x and y separated by commas: \"B,1\""},
      {"blank line in the patch list", "A,1,2.KCH\n\nMigration\n",
       "Line 2: patch line needs a name, x and y separated by commas: \"\""},
      {"no Migration line", "A,1,2.KCH\nPop. ALL\nt\nPop. 1\n1\n",
       "Line 2: the patch list is not closed by a \"Migration\" line before the population "
       "section (\"Pop. ALL\")"},
      {"nan coordinate", "A,nan,2.KCH\nMigration\n",
       "Line 1: patch line has a coordinate that is not a finite number: \"A,nan,2.KCH\""},
      {"coordinate beyond a double", "A,1,1e999.KCH\nMigration\n",
       "Line 1: patch line has a coordinate that is not a finite number: \"A,1,1e999.KCH\""},
      {"file ends while counting", "A,1,2.KCH\nMigration\nPop. ALL\n1\n2\n",
       "The MP file ends in its population section before the first block header (\"Pop.\")"},
      {"header without a number", "A,1,2.KCH\nMigration\nPop. ALL\n1\nPop.\n5\n",
       "Line 5: block header has no patch number: \"Pop.\""},
      {"unknown patch", "A,1,2.KCH\nMigration\nPop. ALL\n1\nPop. 2\n5\n",
       "Line 5: Patch does not exist"},
      {"header that is no number", "A,1,2.KCH\nMigration\nPop. ALL\n1\nPop. x\n5\n",
       "Line 5: Patch does not exist"},
      {"block cut short", "A,1,2.KCH\nB,1,2\nMigration\nPop. ALL\n1\n2\nPop. 1\n5\nPop. 2\n1\n2\n",
       "Line 9: the population block of patch \"A\" ends after 1 of 2 values"},
      {"block too long", "A,1,2.KCH\nB,1,2\nMigration\nPop. ALL\n1\nPop. 1\n5\n6\nPop. 2\n1\n",
       "Line 8: expected the header of population block 2 (\"Pop. <patch number>\"), found "
       "\"6\""},
      {"file ends inside a block", "A,1,2.KCH\nMigration\nPop. ALL\n1\n2\nPop. 1\n5\n",
       "The MP file ends inside the population block of patch \"A\" after 1 of 2 values"},
      {"missing block", "A,1,2.KCH\nB,1,2\nMigration\nPop. ALL\n1\nPop. 1\n5\n",
       "The MP file ends after 1 of 2 population blocks"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadError(c.text), c.message) << c.what;
}

// 2147483646 plus two more steps would need 2147483648, one past the largest int32_t, so three
// time steps no longer fit.
TEST(TMPParserTest, YearsBeyondTheYearTypeFail) {
  EXPECT_EQ(LoadError(kExample, 2147483646),
            "Start_Year 2147483646 with 3 time steps gives years beyond 2147483647");
}

// Same as LoadError, but through the overload that opens a path.
std::string PathError(const std::string& path) {
  try {
    TMPParser::LoadMP(path, 2000);
  } catch (const TZavoduzadError& error) {
    return error.what();
  }
  return "(no failure)";
}

// The path stands in quotes like a line: control bytes shown as '?', cut
// after 60 bytes where a character begins.
TEST(TMPParserTest, FilesThatCannotBeReadNameThePath) {
  // "/no/such/" plus 50 x's is 59 bytes. The two-byte character after them would cross the 60-byte
  // cut, so the shown path stops before it and ends in "...".
  const std::string longFolder = "/no/such/" + std::string(50, 'x') + "\xc3\xa9.mp";
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {"/no/such/file.mp", "Cannot open MP file \"/no/such/file.mp\": No such file or directory"},
      {"/", "Cannot read MP file \"/\": it is a directory"},
      {"/no/\x1b]0;title\x07\n.mp",
       "Cannot open MP file \"/no/?]0;title??.mp\": No such file or directory"},
      {longFolder, "Cannot open MP file \"/no/such/" + std::string(50, 'x') +
                       "...\": No such file or directory"},
  };
  // Opening "/" succeeds and the read is refused, so that message says "Cannot read" instead of
  // "Cannot open".
  for (const Case& c : cases) EXPECT_EQ(PathError(c.path), c.message);
}

// A sink that cuts the file it is reading short when the first block
// arrives, as a model that rewrites its output while it is analysed does.
class TCuttingSink : public TMPSink {
 public:
  TCuttingSink(std::filesystem::path path, std::uintmax_t size)
      : path_(std::move(path)), size_(size) {}
  void SetScale(double) override {}
  void AddPatch(std::size_t, TPatch) override {}
  void BeginPopulations(int32_t, int64_t) override {}
  // The flag makes the resize happen only at the first block; the other overrides drop their data
  // because only the thrown message is checked.
  void SetPopulations(std::size_t, int32_t, const std::vector<double>&) override {
    if (!cut_) std::filesystem::resize_file(path_, size_);
    cut_ = true;
  }

 private:
  std::filesystem::path path_;
  std::uintmax_t size_;
  bool cut_ = false;
};

// The file is cut while it is read, far beyond what the reader has taken in
// when the first block arrives: it ends like a file that was short from the
// start, and the reader must not touch the bytes that are gone.
TEST(TMPParserTest, FileCutShortWhileItIsReadEndsInsideItsBlock) {
  constexpr int kPatches = 2000;
  constexpr int kTimeSteps = 1000;  // 3 bytes a value line: 3 MB of blocks
  std::string text;
  for (int i = 1; i <= kPatches; ++i)
    text.append("P").append(std::to_string(i)).append(",1,1.KCH\n");
  text += "Migration\nPop. ALL\n";
  for (int step = 0; step < kTimeSteps; ++step) text += "1\n";
  std::size_t cutAt = 0;
  for (int i = 1; i <= kPatches; ++i) {
    text.append("Pop. ").append(std::to_string(i)).append("\n");
    for (int step = 0; step < kTimeSteps; ++step) {
      // cutAt is the offset of the 401st value line of patch 1500, so exactly 400 of its 1000
      // values remain, as the expected message says.
      if (i == 1500 && step == 400) cutAt = text.size();
      text += "10\n";
    }
  }
  // The process id in the name keeps test runs that happen at the same time from sharing one file.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("zavoduzad-cut-" + std::to_string(::getpid()) + ".mp");
  // Binary mode writes each "\n" unchanged, so the byte offset in cutAt matches the file.
  std::ofstream(path, std::ios::binary) << text;
  TCuttingSink sink(path, cutAt);
  std::string message = "(no failure)";
  try {
    TMPParser::ReadMP(path.string(), 2000, sink);
  } catch (const TZavoduzadError& error) {
    message = error.what();
  }
  // The file is removed before the check, so it is deleted whether the check passes or not.
  std::filesystem::remove(path);
  EXPECT_EQ(message,
            "The MP file ends inside the population block of patch \"P1500\" after 400 of 1000 "
            "values");
}

}  // namespace
}  // namespace zavoduzad
