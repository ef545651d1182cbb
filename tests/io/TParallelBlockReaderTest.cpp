#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "io/TFileSource.h"
#include "io/TParallelBlockReader.h"
#include "io/TPatchIndex.h"
#include "io/TRunReader.h"
#include "model/TPopulationRows.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {
namespace {

// "p1", "p2", ... (built by append: g++ 12 warns wrongly on "p" + text).
std::string PatchName(std::size_t number) {
  std::string name = "p";
  return name.append(std::to_string(number));
}

// An MP file whose population section holds blocks of every kind of value
// line a model writes, with where its first block header begins.
struct TSection {
  std::string Text;
  uint64_t FirstHeader = 0;
  std::size_t Patches = 0;
  int64_t TimeSteps = 0;
};

TSection RandomSection(std::mt19937& random) {
  TSection section;
  section.Patches = 1 + random() % 12;
  section.TimeSteps = 1 + static_cast<int64_t>(random() % 40);
  const std::string end = random() % 3 == 0 ? "\r\n" : "\n";
  std::string& text = section.Text;
  text = "Title" + end;
  for (std::size_t p = 1; p <= section.Patches; ++p) {
    text += PatchName(p) + "," + std::to_string(random() % 50) + "," +
            std::to_string(random() % 50) + (p == 1 ? ",h.KCH" : "") + end;
  }
  text += "Migration" + end + "Pop. ALL" + end;
  for (int64_t t = 0; t < section.TimeSteps; ++t) text += "total" + end;
  section.FirstHeader = text.size();
  const char* const values[] = {"0",     "-0",  "5",    "12.5", "-1",   "nan",   "65535",
                                "1e300", "7 8", "3e38", "  4",  "0.25", "65536", "x"};
  // Sometimes a block more than the list has patches, or one twice.
  const std::size_t blocks = section.Patches + (random() % 4 == 0 ? 1 : 0);
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t patch = random() % 5 == 0 ? 1 + random() % section.Patches : 1 + b;
    text += "Pop. " + std::to_string(std::min(patch, section.Patches)) + end;
    for (int64_t t = 0; t < section.TimeSteps; ++t) {
      if (random() % 9 == 0) text += " " + end;  // a blank line is no value
      text += (random() % 2 == 0) ? std::to_string(random() % 300) : values[random() % 14];
      text += end;
    }
  }
  if (random() % 3 == 0) text += "after the last block" + end + "Pop. 1" + end + "3" + end;
  return section;
}

// The section with one fault that the reading on one thread may or may not
// fail on: a cut, a header in a block, a value too many or a stray header.
std::string Damaged(const TSection& section, std::mt19937& random) {
  std::string text = section.Text;
  const std::size_t at = section.FirstHeader + random() % (text.size() - section.FirstHeader);
  const std::size_t line = text.find('\n', at);
  if (line == std::string::npos) return text;
  switch (random() % 4) {
    case 0:
      return text.substr(0, at);
    case 1:
      return text.insert(line + 1, "Pop. 2\n");
    case 2:
      return text.insert(line + 1, "17\n");
    default:
      return text.insert(line + 1, "Pop. 99\n");
  }
}

std::filesystem::path Written(const std::string& text) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("zavoduzad_parallel_blocks_" +
       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".mp");
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Whether the blocks read in parts fill the rows that the reading on one
// thread gives, bit for bit.
void ExpectSameRows(const TPopulationRows& rows, const TRun& run, TRun::TContent content) {
  for (std::size_t slot = 0; slot < run.PatchCount(); ++slot) {
    ASSERT_EQ(rows.Has(slot), run.HoldsYears(slot)) << "slot " << slot;
    if (!run.HoldsYears(slot)) continue;
    std::vector<std::size_t> occupied;
    std::vector<std::size_t> expected;
    rows.ForEachOccupied(slot, 0, rows.Length(), [&](std::size_t i) { occupied.push_back(i); });
    run.ForEachOccupiedYear(slot, 0, run.YearCount(),
                            [&](std::size_t i) { expected.push_back(i); });
    EXPECT_EQ(occupied, expected) << "slot " << slot;
    for (std::size_t i = 0; content == TRun::TContent::kPopulations && i < rows.Length(); ++i) {
      EXPECT_EQ(std::bit_cast<uint64_t>(rows.Value(slot, i)),
                std::bit_cast<uint64_t>(run.Population(slot, i)))
          << "slot " << slot << " year " << i;
    }
  }
}

// Read in parts of every size from one byte on, by 2 and 7 threads, a
// file gives what one thread reads from the top; a file that one thread
// fails on gives nothing, so that the caller reads it again and says where.
TEST(TParallelBlockReaderTest, GivesWhatOneThreadReadsOrNothing) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    const TSection section = RandomSection(random);
    const bool damaged = round % 2 == 1;
    const std::string text = damaged ? Damaged(section, random) : section.Text;
    SCOPED_TRACE(text);
    const std::filesystem::path path = Written(text);
    TPatchIndex index;
    for (std::size_t p = 1; p <= section.Patches; ++p) index.Add(PatchName(p));
    const TRun::TContent content =
        round % 3 == 0 ? TRun::TContent::kOccupancy : TRun::TContent::kPopulations;
    std::optional<TRun> run;
    try {
      run = TRunReader::Load(path.string(), 5, content, TParallelism(1));
    } catch (const TZavoduzadError&) {
    }
    const TFileSource file(path.string());
    for (unsigned threads : {2u, 7u}) {
      for (uint64_t part : {uint64_t{1}, uint64_t{5}, uint64_t{40}, uint64_t{300}}) {
        SCOPED_TRACE(std::to_string(threads) + " threads, parts of " + std::to_string(part));
        TPopulationRows rows(section.Patches, static_cast<std::size_t>(section.TimeSteps));
        std::size_t puts = 0;
        const bool read = TParallelBlockReader::Read(
            file, section.FirstHeader, section.TimeSteps, index, content, TParallelism(threads),
            [&](std::size_t slot, TPopulationRow row) {
              rows.Put(slot, std::move(row));
              ++puts;
            },
            part);
        EXPECT_EQ(puts, read ? section.Patches : 0);
        if (!run) {
          EXPECT_FALSE(read);
          continue;
        }
        const bool shared = (text.size() - section.FirstHeader) / part >= 2;
        if (!damaged) {
          EXPECT_EQ(read, shared);
        }
        if (read) ExpectSameRows(rows, *run, content);
      }
    }
    std::filesystem::remove(path);
  }
}

// Through the reader of whole files: a file large enough to be shared
// between threads gives the same run for every number of them, populations
// and occupancy alike (rows of several words each).
TEST(TParallelBlockReaderTest, LargeFileGivesTheSameRunOnEveryThreadCount) {
  std::mt19937 random(3);
  std::string text = "Large\nCell size 2 km\n";
  const int patches = 3000;
  const int steps = 400;
  for (int p = 1; p <= patches; ++p) {
    text += PatchName(p) + "," + std::to_string(random() % 1000) + "," +
            std::to_string(random() % 1000) + (p == 1 ? ",.KCH\n" : "\n");
  }
  text += "Migration\nPop. ALL\n";
  for (int t = 0; t < steps; ++t) text += "total\n";
  for (int p = patches; p >= 1; --p) {
    text += "Pop. " + std::to_string(p) + "\n";
    for (int t = 0; t < steps; ++t) {
      text += std::to_string(random() % 4) + (random() % 2 == 0 ? ".5" : "") + " 1 2\n";
    }
  }
  ASSERT_GT(text.size(), 2 * TParallelBlockReader::kMinPartBytes);
  const std::filesystem::path path = Written(text);
  const TRun one =
      TRunReader::Load(path.string(), 2000, TRun::TContent::kPopulations, TParallelism(1));
  for (unsigned threads : {2u, 7u}) {
    const TRun several =
        TRunReader::Load(path.string(), 2000, TRun::TContent::kPopulations, TParallelism(threads));
    ASSERT_EQ(several.PatchCount(), one.PatchCount());
    for (std::size_t slot = 0; slot < one.PatchCount(); ++slot) {
      for (std::size_t i = 0; i < one.YearCount(); ++i) {
        ASSERT_EQ(several.Population(slot, i), one.Population(slot, i));
      }
    }
    const TRun occupancy =
        TRunReader::Load(path.string(), 2000, TRun::TContent::kOccupancy, TParallelism(threads));
    ASSERT_EQ(occupancy.PatchCount(), one.PatchCount());
    for (std::size_t slot = 0; slot < one.PatchCount(); ++slot) {
      std::vector<std::size_t> occupied;
      std::vector<std::size_t> expected;
      occupancy.ForEachOccupiedYear(slot, 0, occupancy.YearCount(),
                                    [&](std::size_t i) { occupied.push_back(i); });
      one.ForEachOccupiedYear(slot, 0, one.YearCount(),
                              [&](std::size_t i) { expected.push_back(i); });
      ASSERT_EQ(occupied, expected) << "slot " << slot;
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace zavoduzad
