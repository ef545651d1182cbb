/*
 * Checks that TCommand::Run carries out the given work, writes its output to the stream given for
 * standard output and any message to the error stream, and returns the exit status, including when
 * the work throws or the output stream fails.
 */
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>

#include "app/TCommand.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {
namespace {

struct TOutcome {
  int Status;
  std::string Out;
  std::string Err;
};

// Fresh string streams for each run, so a test sees only its own text.
TOutcome RunWork(const std::function<TCommand::TResult()>& work) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = TCommand::Run(work, out, err);
  return {status, out.str(), err.str()};
}

TEST(TCommandTest, WritesTheOutputOfWorkThatSucceeds) {
  const TOutcome outcome = RunWork([] {
    return TCommand::TResult{0, "", [](TTextWriter& out) {
                               // 300000 lines of five bytes each make the 1500000 bytes expected
                               // below.
                               for (int i = 0; i < 300000; ++i) out.Append("line\n");
                             }};
  });
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Out.size(), 300000u * 5);
  EXPECT_EQ(outcome.Err, "");
}

// A failure of the work, memory running out included, leaves standard
// output empty and gives its message and status 1.
TEST(TCommandTest, FailuresGiveTheirMessageAndNoOutput) {
  const TOutcome failed = RunWork([]() -> TCommand::TResult { throw TZavoduzadError("Broken"); });
  EXPECT_EQ(failed.Status, 1);
  EXPECT_EQ(failed.Out, "");
  EXPECT_EQ(failed.Err, "Broken\n");
  const TOutcome noMemory = RunWork([]() -> TCommand::TResult { throw std::bad_alloc(); });
  EXPECT_EQ(noMemory.Status, 1);
  EXPECT_EQ(noMemory.Out, "");
  EXPECT_EQ(noMemory.Err, "Out of memory\n");
  // Status 1 with a message and no writer: the message goes to the error stream with a newline
  // added.
  const TOutcome usage = RunWork([] { return TCommand::TResult{1, "usage: x", {}}; });
  EXPECT_EQ(usage.Status, 1);
  EXPECT_EQ(usage.Out, "");
  EXPECT_EQ(usage.Err, "usage: x\n");
}

TEST(TCommandTest, AStreamThatFailsIsReported) {
  std::ostringstream out;
  // With badbit already set, writing fails, and Run reports status 1 with its own message.
  out.setstate(std::ios::badbit);
  std::ostringstream err;
  const int status = TCommand::Run(
      [] {
        return TCommand::TResult{0, "", [](TTextWriter& o) { o.Append("text"); }};
      },
      out, err);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.str(), "Cannot write to standard output\n");
}

}  // namespace
}  // namespace zavoduzad
