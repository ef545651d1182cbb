/*
 * Checks that TRunReader builds a TRun from an .mp file that agrees with what the patch-set reader
 * (TMPParser, TPatches) gives for the same text, in names, positions, years, populations and
 * failure messages. RunOf, PatchesOfText, RandomMPFile and SameBits come from TestPatches.h. The
 * files list patches as name and coordinates, then Migration, then Pop. blocks, each headed by a
 * patch number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "TestPatches.h"
#include "io/TMPParser.h"
#include "io/TRunReader.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {
namespace {

TEST(TRunReaderTest, KeepsWhatThePatchSetKeeps) {
  const TRun run = RunOf(
      "Title\nCell size 2.5 km\nB,1,2,x.KCH\nA,3,4\nB,5,6\nMigration\nPop. ALL\nt\nt\nt\n"
      "Pop. 2\n1\n0.1\n-0\nPop. 1\n7\n70000\nnan\n",
      1990);
  ASSERT_EQ(run.PatchCount(), 2u);
  EXPECT_EQ(run.Name(0), "B");
  EXPECT_EQ(run.Position(0), (TPoint{5, 6}));  // a repeated name: the later line wins
  EXPECT_EQ(run.Name(1), "A");
  // By name order A, which is slot 1, comes before B, which is slot 0.
  EXPECT_EQ(run.SlotsByName(), (std::vector<std::size_t>{1, 0}));
  EXPECT_EQ(run.Scale(), 2.5);
  EXPECT_EQ(run.Years(), (std::vector<int32_t>{1990, 1991, 1992}));
  EXPECT_TRUE(run.KeepsPopulations());
  EXPECT_EQ(run.Population(1, 1), 0.1);
  // The "-0" read from the file keeps its sign.
  EXPECT_TRUE(std::signbit(run.Population(1, 2)));
  EXPECT_EQ(run.Population(0, 1), 70000);
  EXPECT_TRUE(std::isnan(run.Population(0, 2)));
  std::vector<std::size_t> occupied;
  // Over year indexes 0 to 2 of slot 0, the years with 7 and 70000 are occupied and the NaN year
  // is not.
  run.ForEachOccupiedYear(0, 0, 3, [&](std::size_t year) { occupied.push_back(year); });
  EXPECT_EQ(occupied, (std::vector<std::size_t>{0, 1}));
}

// The patch numbers are the positions in the patch list, whatever the order
// of the blocks; a repeated name has the number of its last line.
TEST(TRunReaderTest, NumbersEachPatchByItsLineInThePatchList) {
  // A random suffix keeps test runs that happen at the same time from sharing one file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("zavoduzad-numbered-" + std::to_string(std::random_device()()) + ".mp");
  std::ofstream(path) << "B,0,0,1,h.KCH\nA,4,0\nB,0,3\nC,4,3\nMigration\nPop. ALL\nt\n"
                         "Pop. 4\n1\nPop. 2\n5\nPop. 3\n7\n";
  const TRunReader::TNumberedRun numbered = TRunReader::LoadNumbered(path.string(), 2000);
  // Load and LoadNumbered read the same file, so their slot orders must match.
  const TRun run = TRunReader::Load(path.string(), 2000);
  // The file is removed before the checks, so an ASSERT that returns early leaves nothing behind.
  std::filesystem::remove(path);
  ASSERT_EQ(numbered.Run.PatchCount(), 3u);
  EXPECT_EQ(numbered.Run.Name(0), "B");
  EXPECT_EQ(numbered.Run.Position(0), (TPoint{0, 3}));
  EXPECT_EQ(numbered.PatchNumbers, (std::vector<std::size_t>{3, 2, 4}));
  EXPECT_EQ(numbered.Run.Population(0, 0), 7);
  EXPECT_EQ(numbered.Run.SlotsByName(), run.SlotsByName());
  EXPECT_EQ(run.Population(2, 0), 1);
}

// On random files the run holds the patch set's patches, positions and
// populations, bit for bit.
TEST(TRunReaderTest, HoldsThePatchSetOfRandomFiles) {
  std::mt19937 random(7);
  // The fixed seed 7 makes the 300 files the same on every run.
  for (int round = 0; round < 300; ++round) {
    const std::string text = RandomMPFile(random);
    SCOPED_TRACE(text);
    // 5 is the first year for both readers.
    const TPatches patches = PatchesOfText(text, 5);
    const TRun run = RunOf(text, 5);
    ASSERT_EQ(run.PatchCount(), patches.Size());
    for (std::size_t slot = 0; slot < run.PatchCount(); ++slot) {
      const TPatch& patch = patches.GetPatch(run.Name(slot));
      EXPECT_EQ(run.Position(slot), patch.Coordinates());
      // A slot holds years only when its patch got populations.
      ASSERT_EQ(run.HoldsYears(slot), !patch.Populations().empty());
      for (std::size_t i = 0; run.HoldsYears(slot) && i < run.YearCount(); ++i) {
        // Values are compared bit for bit, so NaN and -0 must come through unchanged.
        EXPECT_TRUE(SameBits(run.Population(slot, i), patch.GetYear(run.Years()[i])));
      }
    }
  }
}

// An occupancy-only run keeps which values are above 0, and no value.
TEST(TRunReaderTest, OccupancyOnly) {
  std::string text = "A,0,0.KCH\nMigration\nPop. ALL\n";
  for (int i = 0; i < 130; ++i) text += "t\n";
  text += "Pop. 1\n";
  // The value is 2 in every seventh year and in the last year, and -1 in every other year.
  for (int i = 0; i < 130; ++i) text += (i % 7 == 0 || i == 129) ? "2\n" : "-1\n";
  // kOccupancy keeps only whether each value is above 0.
  const TRun run = RunOf(text, 0, TRun::TContent::kOccupancy);
  EXPECT_FALSE(run.KeepsPopulations());
  std::vector<std::size_t> occupied;
  // This asks for 70 years from index 60. 63 is the first multiple of 7 at or after 60, and 129 is
  // the last year, which is set on its own.
  run.ForEachOccupiedYear(0, 60, 70, [&](std::size_t year) { occupied.push_back(year); });
  EXPECT_EQ(occupied, (std::vector<std::size_t>{63, 70, 77, 84, 91, 98, 105, 112, 119, 126, 129}));
}

TEST(TRunReaderTest, NoPopulationSectionGivesPatchesWithoutYears) {
  const TRun run = RunOf("A,0,0.KCH\nB,1,1\nMigration\n", 2000);
  EXPECT_EQ(run.PatchCount(), 2u);
  EXPECT_TRUE(run.Years().empty());
  EXPECT_FALSE(run.HoldsYears(0));
}

// Every broken file fails as LoadMP fails on it, with the same message.
TEST(TRunReaderTest, FailsAsThePatchSetReaderFails) {
  int files = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(ZAVODUZAD_FIXTURES) / "broken")) {
    // A file that fails in only one reader shows "(no failure)" against the other reader's
    // message.
    std::string expected = "(no failure)";
    try {
      TMPParser::LoadMP(entry.path().string(), 2000);
    } catch (const TZavoduzadError& error) {
      expected = error.what();
    }
    std::string got = "(no failure)";
    try {
      TRunReader::Load(entry.path().string(), 2000);
    } catch (const TZavoduzadError& error) {
      got = error.what();
    }
    EXPECT_EQ(got, expected) << entry.path();
    ++files;
  }
  // Keeps an empty fixture folder from passing with nothing checked.
  EXPECT_GT(files, 10);
}

}  // namespace
}  // namespace zavoduzad
