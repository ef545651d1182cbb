// End-to-end tests of Zavoduzad-range on many files: operands, --files-from
// a file or the standard input, --keep-going, the column "file" and its
// quoting, each checked against the runs of the files one at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RangeBinaryTest.h"

namespace {

namespace fs = std::filesystem;
using zavoduzad_test::RunOptions;
using zavoduzad_test::RunResult;

const std::string kRange = std::string(ZAVODUZAD_FIXTURES) + "/range";
const std::string kFourCorners = kRange + "/four_corners.mp";
const std::string kMovingNorth = kRange + "/moving_north.mp";
const std::string kMissingBlock = std::string(ZAVODUZAD_FIXTURES) + "/broken/missing_block.mp";
const std::string kExample = std::string(ZAVODUZAD_EXAMPLES) + "/twelve_patches.mp";

class RangeBatchCliTest : public zavoduzad_test::RangeBinaryTest {
 protected:
  // The single-file tables of `files` joined as the batch writes them: one
  // header, "file" first, then each file's rows after its cell.
  std::string Joined(const std::vector<std::pair<std::string, std::string>>& cellsAndFiles,
                     const std::vector<std::string>& options, const std::string& delimiter = ",") {
    std::string joined;
    for (const auto& [cell, file] : cellsAndFiles) {
      std::vector<std::string> arguments = options;
      arguments.push_back(file);
      arguments.push_back("2000");
      const std::string table = Table(arguments);
      const std::size_t headerEnd = table.find('\n') + 1;
      if (joined.empty()) joined = "file" + delimiter + table.substr(0, headerEnd);
      for (std::size_t at = headerEnd; at < table.size();) {
        const std::size_t end = table.find('\n', at) + 1;
        joined += cell + delimiter + table.substr(at, end - at);
        at = end;
      }
    }
    return joined;
  }

  std::string Copy(const std::string& from, const std::string& name) {
    const fs::path to = dir_ / fs::path(std::u8string(name.begin(), name.end()));
    fs::copy_file(fs::path(std::u8string(from.begin(), from.end())), to,
                  fs::copy_options::overwrite_existing);
    return zavoduzad_test::Utf8(to);
  }
};

// Many operands give the single-file tables joined, byte for byte, on any
// number of threads and whichever way the files are run; a file given twice
// is there twice.
TEST_F(RangeBatchCliTest, OperandsGiveTheSingleFileTablesJoined) {
  const std::vector<std::string> options = {"--edge", "0.25,Y,high", "--shifts", "--wkt"};
  const std::string expected = Joined({{kFourCorners, kFourCorners},
                                       {kExample, kExample},
                                       {kMovingNorth, kMovingNorth},
                                       {kFourCorners, kFourCorners}},
                                      options);
  for (const char* threads : {"1", "2", "3", "8"}) {
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"--threads", threads, kFourCorners, kExample, kMovingNorth,
                                       kFourCorners, "2000"});
    EXPECT_EQ(Table(arguments), expected) << threads << " threads";
  }
}

// A path is quoted when it holds the delimiter, a quote, CR or LF, and only
// then; the delimiter that counts is the one chosen.
TEST_F(RangeBatchCliTest, PathsAreQuotedAsCsvQuotesThem) {
  std::vector<std::pair<std::string, std::string>> commas;  // cell, path
  std::vector<std::pair<std::string, std::string>> semicolons;
  struct Name {
    const char* name;
    const char* commaCell;      // the cell's path part with ","
    const char* semicolonCell;  // with ";"
  };
  std::vector<Name> names = {
      {"plain name.mp", "", ""},
      {"a,b.mp", "\"", ""},
      {"a;b.mp", "", "\""},
#ifndef _WIN32
      {"say \"hi\".mp", "\"", "\""},
      {"line\nfeed.mp", "\"", "\""},
      {"carriage\rreturn.mp", "\"", "\""},
#endif
  };
  std::vector<std::string> paths;
  for (const Name& name : names) {
    const std::string path = Copy(kFourCorners, name.name);
    paths.push_back(path);
    std::string doubled;
    for (const char c : path) doubled += c == '"' ? std::string("\"\"") : std::string(1, c);
    commas.push_back({name.commaCell + doubled + name.commaCell, path});
    semicolons.push_back({name.semicolonCell + doubled + name.semicolonCell, path});
  }
  std::vector<std::string> arguments = paths;
  arguments.push_back("2000");
  EXPECT_EQ(Table(arguments), Joined(commas, {}));
  arguments.insert(arguments.begin(), {"--delimiter", ";"});
  EXPECT_EQ(Table(arguments), Joined(semicolons, {"--delimiter", ";"}, ";"));
}

// A list of paths, from a file or the standard input: CR before a line end
// dropped, empty lines skipped, its files after the operands. With a list
// the column "file" is there even for one file.
TEST_F(RangeBatchCliTest, FilesFromAFileOrTheStandardInput) {
  // study_crlf.list: four_corners.mp, an empty line, moving_north.mp, an
  // empty line and four_corners.mp without a line end; CRLF line ends.
  const std::string list = kRange + "/study_crlf.list";
  const std::string expected = Joined({{"x.mp", kExample},
                                       {"four_corners.mp", kFourCorners},
                                       {"moving_north.mp", kMovingNorth},
                                       {"four_corners.mp", kFourCorners}},
                                      {});
  // The list's paths are relative to the working folder: the run is there,
  // with the files copied in.
  Copy(kExample, "x.mp");
  Copy(kFourCorners, "four_corners.mp");
  Copy(kMovingNorth, "moving_north.mp");
  const RunOptions here{RunOptions::Input::kEmpty, {}, dir_};
  RunResult run = Run(ZAVODUZAD_RANGE_BINARY, {"x.mp", "--files-from", list, "2000"}, here);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, expected);
  for (const auto input : {RunOptions::Input::kPiped, RunOptions::Input::kRedirected}) {
    run = Run(ZAVODUZAD_RANGE_BINARY, {"--files-from=-", "x.mp", "2000"},
              RunOptions{input, list, dir_});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected);
  }
  run = Run(ZAVODUZAD_RANGE_BINARY, {"--files-from", "-", "2000"},
            RunOptions{RunOptions::Input::kPiped, kRange + "/study_crlf.list", dir_});
  EXPECT_EQ(run.out, expected.substr(0, expected.find('\n') + 1) +
                         expected.substr(expected.find("\nfour_corners.mp") + 1));

  std::ofstream(dir_ / "one.list") << "four_corners.mp\n";
  run = Run(ZAVODUZAD_RANGE_BINARY, {"--files-from", "one.list", "2000"}, here);
  EXPECT_EQ(run.out, Joined({{"four_corners.mp", kFourCorners}}, {}));
}

// With --keep-going every file that can be read is printed, each failure
// goes to standard error after its path, in list order, and the status is
// 1; without it the first failure in list order ends the run with nothing
// printed. One file alone fails as it always has, without its path.
TEST_F(RangeBatchCliTest, KeepGoingPrintsTheGoodFilesAndNamesTheBadOnes) {
  const std::string missing = zavoduzad_test::Utf8(dir_ / "missing.mp");
  // Each after its whole path, though the message may cut it.
  const std::string alone = Range({missing, "2000"}).err;
  EXPECT_EQ(alone.rfind("Cannot open MP file \"", 0), 0u) << alone;
  const std::string missingMessage = "\"" + missing + "\": " + alone.substr(0, alone.size() - 1);
  const std::string broken =
      "\"" + kMissingBlock + "\": " + Range({kMissingBlock, "2000"}).err;  // its own line end
  for (const char* threads : {"1", "2"}) {
    RunResult run = Range({"--keep-going", "--threads", threads, kFourCorners, kMissingBlock,
                           kMovingNorth, missing, "2000"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, Joined({{kFourCorners, kFourCorners}, {kMovingNorth, kMovingNorth}}, {}));
    EXPECT_EQ(run.err, broken + missingMessage + "\n2 of 4 MP files failed\n");

    run = Range({"--threads", threads, kFourCorners, kMissingBlock, kMovingNorth, missing, "2000"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, broken);
  }
  const RunResult none = Range({"--keep-going", missing, kMissingBlock, "2000"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, missingMessage + "\n" + broken + "2 of 2 MP files failed\n");
  const RunResult one = Range({"--keep-going", missing, "2000"});
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.err, alone);
}

// What many files cannot do, refused before any file is read; the percent
// warning comes once.
TEST_F(RangeBatchCliTest, RefusalsAndTheWarningOnce) {
  // Bytes as written: a text stream would make each LF a CR LF on Windows.
  std::ofstream(dir_ / "empty.list", std::ios::binary) << "\r\n\n";
  struct Case {
    std::vector<std::string> arguments;
    RunOptions::Input input;
    std::string message;
  } cases[] = {
      {{"--svg", "a.svg", kFourCorners, kMovingNorth, "2000"},
       RunOptions::Input::kEmpty,
       "--svg draws the range of one MP file: it cannot be used with more than one file or with "
       "--files-from"},
      {{"-", kFourCorners, "-", "2000"},
       RunOptions::Input::kPiped,
       "Standard input (-) can be read once, but is named 2 times as an MP file"},
      {{"--files-from", "-", "-", "2000"},
       RunOptions::Input::kPiped,
       "Standard input (-) holds the file list of --files-from: it cannot be an MP file too"},
      {{"--files-from", "empty.list", "2000"},
       RunOptions::Input::kEmpty,
       "The file list \"empty.list\" names no MP file"},
      {{"--files-from", "nope.list", "2000"},
       RunOptions::Input::kEmpty,
       "Cannot open file list \"nope.list\": No such file or directory"},
  };
  for (const Case& c : cases) {
    const RunResult run =
        Run(ZAVODUZAD_RANGE_BINARY, c.arguments, RunOptions{c.input, kFourCorners, dir_});
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err, c.message + "\n");
  }
  EXPECT_FALSE(fs::exists(dir_ / "a.svg"));
  const RunResult warned = Range({"--mcp-percent", "0.5", kFourCorners, kMovingNorth, "2000"});
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(warned.err.rfind("Warning: --mcp-percent P is on a 0-100 scale", 0), 0u) << warned.err;
  EXPECT_EQ(warned.err.find('\n'), warned.err.size() - 1) << warned.err;
}

}  // namespace
