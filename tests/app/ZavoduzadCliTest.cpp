// End-to-end tests: run the built Zavoduzad binary on files and check both
// streams and the exit status.
#include <gtest/gtest.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RunBinary.h"
#include "io/TMessageText.h"

namespace {

namespace fs = std::filesystem;
using zavoduzad::TMessageText;
using zavoduzad_test::ReadFile;
using zavoduzad_test::RunResult;

class ZavoduzadCliTest : public zavoduzad_test::BinaryTest {
 protected:
  RunResult Zavoduzad(const std::vector<std::string>& arguments) {
    return Run(ZAVODUZAD_BINARY, arguments);
  }

  std::string WriteFile(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
};

const std::string kExample = std::string(ZAVODUZAD_EXAMPLES) + "/twelve_patches.mp";
const std::string kUsage =
    "Zavoduzad MPFile (- for standard input) Start_Year Delimiter [burn-in] "
    "[smoothing_method (sma | exp) window_size]\n";

std::string Fixture(const std::string& name) {
  return std::string(ZAVODUZAD_FIXTURES) + "/" + name;
}

// The example's areas, checked by hand: no patch, one, two, three on a line,
// the 20 x 20 square (twice, the second time as a full 3 x 3 grid), the square
// with a triangle of 100, a diamond, triangles, a start point inside the
// bottom edge, and four patches on a line.
const char* const kExampleAreas =
    "2000,0\n2001,0\n2002,0\n2003,0\n2004,400\n2005,400\n2006,500\n2007,200\n2008,250\n"
    "2009,50\n2010,200\n2011,162.5\n2012,0\n";

TEST_F(ZavoduzadCliTest, PrintsTheYearlyAreasOfTheExample) {
  const RunResult run = Zavoduzad({kExample, "2000", ","});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string("Num patches loaded,12\n") + kExampleAreas);
  EXPECT_EQ(run.err, "");
}

TEST_F(ZavoduzadCliTest, SettingsShapeTheYearLines) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  } cases[] = {
      {{kExample, "1990", ";", "11"}, "Num patches loaded;12\n2000;200\n2001;162.5\n2002;0\n"},
      {{kExample, "2000", "", "12"}, "Num patches loaded12\n2011162.5\n20120\n"},
      {{kExample, "2000", " | ", "13", "exp", "1", "extra", "words"},
       "Num patches loaded | 12\n2012 | 0\n"},
      {{kExample, "2000", ",", "0"}, std::string("Num patches loaded,12\n") + kExampleAreas},
      {{kExample, "2000", ",", "14"}, "Num patches loaded,12\n"},
      {{kExample, "-5", ",", "13"}, "Num patches loaded,12\n7,0\n"},
      {{kExample, "2000x", ",", "13"}, "Num patches loaded,12\n2012,0\n"},
      {{kExample, " \t+1990.9", ",", "13x"}, "Num patches loaded,12\n2002,0\n"},
      // Window 3: each mean is labelled with the middle year of its window.
      {{kExample, "2000", ",", "9", "sma", "3"},
       "Num patches loaded,12\n2009,166.667\n2010,137.5\n2011,120.833\n"},
      {{kExample, "2000", ",", "10", "sma", "4"}, "Num patches loaded,12\n2010,103.125\n"},
      {{kExample, "2000", ",", "1", "sma", "14"}, "Num patches loaded,12\n"},
      {{kExample, "2000", ",", "13", "exp", "1"}, "Num patches loaded,12\n2012,0\n"},
      {{kExample, "2000", ",", "5", "exp", "3"},
       "Num patches loaded,12\n2004,200\n2005,300\n2006,400\n2007,300\n2008,275\n2009,162.5\n"
       "2010,181.25\n2011,171.875\n2012,85.9375\n"},
  };
  for (const Case& c : cases) {
    const RunResult run = Zavoduzad(c.arguments);
    EXPECT_EQ(run.status, 0) << c.arguments[1] << " " << run.err;
    EXPECT_EQ(run.out, c.out) << c.arguments.size();
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(ZavoduzadCliTest, UsageLineForTooFewArguments) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                    {kExample},
                                                    {kExample, "2000"},
                                                    {kExample, "2000", ",", "1", "sma"},
                                                    {kExample, "2000", ",", "1", "exp"}}) {
    const RunResult run = Zavoduzad(arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, kUsage);
  }
}

TEST_F(ZavoduzadCliTest, FailuresAreReportedWithStatusOneAndNoOutput) {
  const std::string folder = dir_.string();
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{kExample, "2000", ",", "1", "SMA", "3"}, "Unknown moving average\n"},
      {{kExample, "2000", ",", "1", "Exp"}, "Unknown moving average\n"},
      {{"/no/such.mp", "2000", ",", "1", "median", "3"}, "Unknown moving average\n"},
      {{kExample, "2000", ",", "1", "sma", "0"}, "window_size must be at least 1 for sma: 0\n"},
      {{kExample, "2000", ",", "-2"}, "burn-in must not be negative: -2\n"},
      {{kExample, "3000000000", ","},
       "Start_Year is outside the range of a 32-bit integer: 3000000000\n"},
      {{kExample, "2000", ",", "1", "exp", "99999999999"},
       "window_size is outside the range of a 32-bit integer: 99999999999\n"},
      {{kExample, "2147483640", ","},
       "Start_Year 2147483640 with 13 time steps gives years beyond 2147483647\n"},
      // A number with no digit where atol reads them would be read as 0: a
      // word, or the delimiter typed before the year. It is refused before
      // the file is opened.
      {{"/no/such.mp", ",", "2000"}, "Start_Year \",\" is not a number\n"},
      {{"/no/such.mp", "abc", ","}, "Start_Year \"abc\" is not a number\n"},
      {{"/no/such.mp", "", ","}, "Start_Year \"\" is not a number\n"},
      {{"/no/such.mp", " -x2000", ","}, "Start_Year \" -x2000\" is not a number\n"},
      {{"/no/such.mp", "\x1b[2J", ","}, "Start_Year \"?[2J\" is not a number\n"},
      {{"/no/such.mp", "2000", ",", "none"}, "burn-in \"none\" is not a number\n"},
      {{"/no/such.mp", "2000", ",", "1", "sma", "three"},
       "window_size \"three\" is not a number\n"},
      {{"/no/such.mp", "2000", ",", "1", "exp", "+"}, "window_size \"+\" is not a number\n"},
      {{"/no/such.mp", "2000", ","},
       "Cannot open MP file \"/no/such.mp\": No such file or directory\n"},
      {{folder, "2000", ","},
       "Cannot read MP file " + TMessageText::Quote(folder) + ": it is a directory\n"},
      {{Fixture("unknown_patch.mp"), "2000", ","}, "Line 9: Patch does not exist\n"},
      {{Fixture("truncated_block.mp"), "2000", ","},
       "The MP file ends inside the population block of patch \"B\" after 2 of 3 values\n"},
  };
  for (const Case& c : cases) {
    const RunResult run = Zavoduzad(c.arguments);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.out, "") << c.err;
    EXPECT_EQ(run.err, c.err);
  }
}

// Files made on Windows, one-character values and blank lines inside blocks
// read as the same populations as the plain file.
TEST_F(ZavoduzadCliTest, LineEndsAndShortValuesDoNotChangeTheResult) {
  const std::string expected = "Num patches loaded,4\n2000,0\n2001,1\n2002,0.5\n";
  for (const char* name : {"short_values.mp", "short_values_crlf.mp"}) {
    const RunResult run = Zavoduzad({Fixture(name), "2000", ","});
    EXPECT_EQ(run.status, 0) << name << run.err;
    EXPECT_EQ(run.out, expected) << name;
  }
}

// "-" reads the standard input, a redirected file or a pipe, as the file
// itself reads: the same table, the same messages.
TEST_F(ZavoduzadCliTest, DashReadsTheStandardInput) {
  using Input = zavoduzad_test::RunOptions::Input;
  struct Case {
    std::string file;
    Input input;
  } cases[] = {
      {kExample, Input::kRedirected},
      {kExample, Input::kPiped},
      {Fixture("truncated_block.mp"), Input::kPiped},
  };
  for (const Case& c : cases) {
    const RunResult expected = Zavoduzad({c.file, "2000", ",", "3"});
    const RunResult run = Run(ZAVODUZAD_BINARY, {"-", "2000", ",", "3"}, {c.input, c.file, {}});
    EXPECT_EQ(run.status, expected.status) << c.file;
    EXPECT_EQ(run.out, expected.out) << c.file;
    EXPECT_EQ(run.err, expected.err) << c.file;
  }
}

TEST_F(ZavoduzadCliTest, UnreadableFileFails) {
  const std::string path = WriteFile("secret.mp", "A,0,0.KCH\nMigration\n");
#ifdef _WIN32
  // Windows denies reading a file that another program holds open without
  // sharing it, as a spreadsheet program holds the files it has open.
  const HANDLE holder = ::CreateFileW(fs::path(path).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const RunResult run = Zavoduzad({path, "2000", ","});
  ::CloseHandle(holder);
#else
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  fs::permissions(path, fs::perms::none);
  const RunResult run = Zavoduzad({path, "2000", ","});
#endif
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Cannot open MP file " + TMessageText::Quote(path) + ": Permission denied\n");
}

// Folder and file names beyond ASCII, given as UTF-8 (as a terminal hands
// them over on Linux; on Windows the program takes them in UTF-16), open, and
// messages show them as typed.
TEST_F(ZavoduzadCliTest, PathsBeyondAsciiOpenAndShowAsTyped) {
  const fs::path folder = dir_ / fs::path(u8"Zürich") / fs::path(u8"Ñandú");
  fs::create_directories(folder);
  fs::copy_file(kExample, folder / fs::path(u8"Río Ñandú.mp"));
  const zavoduzad_test::RunOptions inTheTestFolder{{}, {}, dir_};
  const std::string expected = std::string("Num patches loaded,12\n") + kExampleAreas;
  for (const std::string& path : {zavoduzad_test::Utf8(folder / fs::path(u8"Río Ñandú.mp")),
                                  std::string("Zürich/Ñandú/Río Ñandú.mp")}) {
    const RunResult run = Run(ZAVODUZAD_BINARY, {path, "2000", ","}, inTheTestFolder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected) << path;
    EXPECT_EQ(run.err, "") << path;
  }

  struct Case {
    std::string path;
    std::string err;
  } cases[] = {
      {"Zürich/Ñandú/Čučoriedka.mp",
       "Cannot open MP file \"Zürich/Ñandú/Čučoriedka.mp\": No such file or directory\n"},
      {"Zürich/Ñandú", "Cannot read MP file \"Zürich/Ñandú\": it is a directory\n"},
  };
  for (const Case& c : cases) {
    const RunResult run = Run(ZAVODUZAD_BINARY, {c.path, "2000", ","}, inTheTestFolder);
    EXPECT_EQ(run.status, 1) << c.path;
    EXPECT_EQ(run.out, "") << c.path;
    EXPECT_EQ(run.err, c.err);
  }
}

TEST_F(ZavoduzadCliTest, FileWithoutPatchesPrintsOnlyTheCount) {
  const std::string path = WriteFile("empty_set.mp", "title\nPop. ALL\n1\nPop. 1\n");
  const RunResult run = Zavoduzad({path, "2000", ","});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Num patches loaded,0\n");
}

TEST_F(ZavoduzadCliTest, WriteFailureIsNotASuccess) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no device that refuses every write";
#else
  if (!fs::exists("/dev/full")) GTEST_SKIP();
  const std::string command = zavoduzad_test::ShellQuote(ZAVODUZAD_BINARY) + " " +
                              zavoduzad_test::ShellQuote(kExample) + " 2000 , >/dev/full 2>" +
                              zavoduzad_test::ShellQuote(dir_ / "stderr");
  EXPECT_EQ(zavoduzad_test::RunShell(command), 1);
  EXPECT_EQ(ReadFile(dir_ / "stderr"), "Cannot write to standard output\n");
#endif
}

// A small file can announce far more patches and time steps than it holds.
// Memory must follow the values that are there: cut short after two values,
// this file fails with the reader's message well within 300 MB, where setting
// aside a bit for every announced patch and year would take 450 MB.
TEST_F(ZavoduzadCliTest, AnnouncedSizesTakeNoMemoryBeforeTheValuesArrive) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#elif defined(_WIN32)
  GTEST_SKIP() << "the limit on memory is set through the POSIX shell";
#else
  constexpr int kAnnounced = 60000;
  std::string text = "Announces much, holds little\n";
  for (int i = 1; i <= kAnnounced; ++i)
    text.append("P").append(std::to_string(i)).append(",1,1.KCH\n");
  text += "Migration\nPop. ALL\n";
  for (int i = 0; i < kAnnounced; ++i) text += "1\n";
  text += "Pop. 1\n5\n5\n";
  const std::string path = WriteFile("announces.mp", text);
  const std::string command = "ulimit -v 300000; exec " +
                              zavoduzad_test::ShellQuote(ZAVODUZAD_BINARY) + " " +
                              zavoduzad_test::ShellQuote(path) + " 2000 , >/dev/null 2>" +
                              zavoduzad_test::ShellQuote(dir_ / "stderr");
  EXPECT_EQ(zavoduzad_test::RunShell(command), 1);
  EXPECT_EQ(ReadFile(dir_ / "stderr"),
            "The MP file ends inside the population block of patch \"P1\" after 2 of 60000 "
            "values\n");
#endif
}

// Under any memory limit the command either prints its whole table or fails
// with "Out of memory" and prints nothing: the count line waits, like the
// year lines, until every area is computed.
TEST_F(ZavoduzadCliTest, RunningOutOfMemoryPrintsNothing) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows has no ulimit to bound a program's memory";
#elif defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers need more address space than the limits leave";
#else
  std::string text = "One patch, many years\nA,1,1.KCH\nMigration\nPop. ALL\n";
  constexpr int kYears = 400000;
  for (int i = 0; i < kYears; ++i) text += "1\n";
  text += "Pop. 1\n";
  for (int i = 0; i < kYears; ++i) text += i % 3 ? "1\n" : "0\n";
  const std::string path = WriteFile("long.mp", text);
  int failures = 0;
  for (int megabytes = 8; megabytes <= 28; megabytes += 2) {
    const std::string command = "ulimit -v " + std::to_string(megabytes * 1024) + "; exec " +
                                zavoduzad_test::ShellQuote(ZAVODUZAD_BINARY) + " " +
                                zavoduzad_test::ShellQuote(path) + " 2000 , >" +
                                zavoduzad_test::ShellQuote(dir_ / "stdout") + " 2>" +
                                zavoduzad_test::ShellQuote(dir_ / "stderr");
    const int raw = std::system(command.c_str());
    const std::string out = ReadFile(dir_ / "stdout");
    const std::string err = ReadFile(dir_ / "stderr");
    SCOPED_TRACE(std::to_string(megabytes) + " MB: " + err);
    if (WIFEXITED(raw) && WEXITSTATUS(raw) == 0) {
      EXPECT_EQ(out.substr(0, 22), "Num patches loaded,1\n2");
      EXPECT_EQ(err, "");
    } else {
      ++failures;
      EXPECT_EQ(out, "");
    }
  }
  EXPECT_GT(failures, 0) << "no limit was tight enough to fail";
#endif
}

}  // namespace
