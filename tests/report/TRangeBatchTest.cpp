#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "TestPatches.h"
#include "io/TRunReader.h"
#include "model/TZavoduzadError.h"
#include "report/TRangeBatch.h"
#include "report/TRangeReport.h"

namespace zavoduzad {
namespace {

using TOnFailure = TRangeBatch::TOnFailure;

// Whether two tables hold the same columns to the bit (NaN matching NaN).
bool SameTable(const TRangeTable& a, const TRangeTable& b) {
  if (a.RowCount() != b.RowCount() || a.Columns().size() != b.Columns().size()) return false;
  for (std::size_t c = 0; c < a.Columns().size(); ++c) {
    const TRangeTable::TColumn& x = a.Columns()[c];
    const TRangeTable::TColumn& y = b.Columns()[c];
    if (x.Name != y.Name || x.Values.index() != y.Values.index()) return false;
    if (const auto* numbers = std::get_if<TRangeTable::TNumbers>(&x.Values)) {
      const auto& others = std::get<TRangeTable::TNumbers>(y.Values);
      if (std::memcmp(numbers->data(), others.data(), numbers->size() * sizeof(double)) != 0) {
        return false;
      }
    } else if (x.Values != y.Values) {
      return false;
    }
  }
  return true;
}

// What the file gives read and analysed alone, on one thread: its table, or
// its message.
TBatchFile Alone(const std::string& path, const TRangeRequest& request) {
  TBatchFile file{path, std::nullopt, {}, std::nullopt};
  try {
    file.Table = TRangeReport(TRunReader::Load(path, 2000), request).TakeTable();
  } catch (const TZavoduzadError& error) {
    file.Error = error.what();
  }
  return file;
}

void ExpectAsAlone(const std::vector<TBatchFile>& files, const std::vector<std::string>& paths,
                   const TRangeRequest& request, const std::string& context) {
  ASSERT_EQ(files.size(), paths.size()) << context;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const TBatchFile alone = Alone(paths[i], request);
    EXPECT_EQ(files[i].Path, paths[i]) << context;
    EXPECT_EQ(files[i].Error, alone.Error) << context << " " << paths[i];
    ASSERT_EQ(files[i].Table.has_value(), alone.Table.has_value()) << context << " " << paths[i];
    if (alone.Table) {
      EXPECT_TRUE(SameTable(*files[i].Table, *alone.Table)) << context << paths[i];
    }
  }
}

class TRangeBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zavoduzad-batch-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path dir_;
};

const std::string kFixtures = ZAVODUZAD_FIXTURES;

// Good files, broken ones and missing ones, small and larger: each entry is
// what the file gives alone, in list order, for every number of threads and
// either way of running a file (every file shared by the threads, or the
// small ones whole on one each, side by side).
TEST_F(TRangeBatchTest, KeepGoingGivesEachFileAsAloneInListOrder) {
  std::mt19937 random(23);
  std::vector<std::string> paths = {
      kFixtures + "/range/four_corners.mp",
      kFixtures + "/broken/missing_block.mp",
      Write("long1.mp", RandomLongMPFile(random, 300, 60)),
      kFixtures + "/range/moving_north.mp",
      (dir_ / "no_such.mp").string(),
      Write("long2.mp", RandomLongMPFile(random, 200, 90)),
      kFixtures + "/broken/cut_inside_block.mp",
      kFixtures + "/range/four_corners.mp",  // twice: its own entry each time
      std::string(ZAVODUZAD_EXAMPLES) + "/twelve_patches.mp",
  };
  TRangeRequest request;
  request.Shifts = true;
  request.Edges.push_back({0.25, 'Y', true});
  request.Wkt = true;
  for (const uint64_t sharedFrom : {uint64_t{0}, TRangeBatch::kSharedFileBytes}) {
    for (unsigned threads = 1; threads <= 4; ++threads) {
      TRangeBatch::TSettings settings;
      settings.Paths = paths;
      settings.StartYear = 2000;
      settings.Request = request;
      settings.Parallelism = TParallelism(threads);
      settings.OnFailure = TOnFailure::kKeepGoing;
      settings.SharedFileBytes = sharedFrom;
      ExpectAsAlone(
          TRangeBatch::Run(settings), paths, request,
          std::to_string(threads) + " threads, shared from " + std::to_string(sharedFrom));
    }
  }
}

// Asked for, each file's picture is the one made of it alone: the baseline's
// MCP and the last year's overlap with it, which R's plot() draws, come with
// the table from the one read. A failed file has none.
TEST_F(TRangeBatchTest, PicturesAreThoseOfEachFileAlone) {
  const std::vector<std::string> paths = {kFixtures + "/range/baseline_squares.mp",
                                          kFixtures + "/broken/missing_block.mp",
                                          std::string(ZAVODUZAD_EXAMPLES) + "/twelve_patches.mp"};
  TRangeBatch::TSettings settings;
  settings.Paths = paths;
  settings.StartYear = 2000;
  settings.Request.Baseline = TRangeRequest::TBaseline{};
  settings.Parallelism = TParallelism(2);
  settings.OnFailure = TOnFailure::kKeepGoing;
  settings.Pictures = true;
  const std::vector<TBatchFile> files = TRangeBatch::Run(settings);
  ASSERT_EQ(files.size(), paths.size());
  EXPECT_FALSE(files[1].Picture);
  for (const std::size_t i : {std::size_t{0}, std::size_t{2}}) {
    SCOPED_TRACE(paths[i]);
    ASSERT_TRUE(files[i].Picture);
    const TRangeReport report(TRunReader::Load(paths[i], 2000), settings.Request);
    const TRangePicture alone =
        TRangePicture::Of(report.Table(), report.Run(), settings.Request, paths[i]);
    EXPECT_EQ(files[i].Picture->BaselineYear, alone.BaselineYear);
    EXPECT_EQ(files[i].Picture->BaselineHull, alone.BaselineHull);
    EXPECT_EQ(files[i].Picture->LastOverlap, alone.LastOverlap);
    EXPECT_EQ(files[i].Picture->Hulls, alone.Hulls);
  }
  EXPECT_FALSE(files[0].Picture->BaselineHull.empty());
  settings.Pictures = false;
  EXPECT_FALSE(TRangeBatch::Run(settings)[0].Picture);
}

// The failure reported is the first in list order, not the first to end: a
// long file that fails only at its end comes before a missing one, which a
// second thread finds missing at once. The list ends with it.
TEST_F(TRangeBatchTest, StopEndsAtTheFirstFailureInListOrder) {
  // 400 patches of 300 years, the last block missing: read to its end
  // before it fails.
  std::string text = "Cut\n";
  for (int i = 1; i <= 400; ++i) {
    text += "p" + std::to_string(i) + "," + std::to_string(i % 17) + "," + std::to_string(i / 17);
    text += i == 1 ? ",1,h.KCH\n" : "\n";
  }
  text += "Migration\nPop. ALL\n";
  for (int block = 0; block <= 399; ++block) {
    if (block > 0) text += "Pop. " + std::to_string(block) + "\n";
    for (int year = 0; year < 300; ++year) text += std::to_string((block + year) % 7) + "\n";
  }
  const std::string cut = Write("cut.mp", text);
  const std::vector<std::string> paths = {
      kFixtures + "/range/moving_north.mp", cut, (dir_ / "missing.mp").string(),
      kFixtures + "/range/four_corners.mp", kFixtures + "/broken/missing_block.mp"};
  for (unsigned threads = 1; threads <= 3; ++threads) {
    TRangeBatch::TSettings settings;
    settings.Paths = paths;
    settings.StartYear = 2000;
    settings.Parallelism = TParallelism(threads);
    const std::vector<TBatchFile> files = TRangeBatch::Run(settings);
    ExpectAsAlone(files, {paths[0], paths[1]}, {}, std::to_string(threads) + " threads");
    ASSERT_NE(TRangeBatch::FirstFailure(files), nullptr);
    EXPECT_EQ(TRangeBatch::FirstFailure(files)->Path, cut);
  }
  TRangeBatch::TSettings good;
  good.Paths = {paths[0], paths[3]};
  good.StartYear = 2000;
  EXPECT_EQ(TRangeBatch::FirstFailure(TRangeBatch::Run(good)), nullptr);
}

// Progress counts each file done once, from whichever thread; a cancel
// seen before a file is begun ends the batch with its message; a request
// that breaks a rule fails before any file is read.
TEST_F(TRangeBatchTest, ProgressCancelAndABadRequest) {
  TRangeBatch::TSettings settings;
  settings.Paths = std::vector<std::string>(7, kFixtures + "/range/four_corners.mp");
  settings.Paths.push_back((dir_ / "missing.mp").string());
  settings.StartYear = 2000;
  settings.Parallelism = TParallelism(3);
  settings.OnFailure = TOnFailure::kKeepGoing;
  std::atomic<std::size_t> calls{0};
  std::atomic<std::size_t> most{0};
  settings.Progress = [&](std::size_t done) {
    ++calls;
    for (std::size_t seen = most.load(); done > seen && !most.compare_exchange_weak(seen, done);) {
    }
  };
  EXPECT_EQ(TRangeBatch::Run(settings).size(), 8u);
  EXPECT_EQ(calls.load(), 8u);
  EXPECT_EQ(most.load(), 8u);

  const std::atomic<bool> cancel{true};
  settings.Cancel = &cancel;
  calls = 0;
  try {
    TRangeBatch::Run(settings);
    ADD_FAILURE() << "not cancelled";
  } catch (const TZavoduzadError& error) {
    EXPECT_STREQ(error.what(), TRangeBatch::kCancelledMessage);
  }
  EXPECT_EQ(calls.load(), 0u);

  settings.Cancel = nullptr;
  settings.Request.Edges.push_back({2, 'Y', true});
  EXPECT_THROW(TRangeBatch::Run(settings), TZavoduzadError);
  EXPECT_EQ(calls.load(), 0u);
}

}  // namespace
}  // namespace zavoduzad
