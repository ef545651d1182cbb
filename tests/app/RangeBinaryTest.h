// The end-to-end tests of Zavoduzad-range: a BinaryTest that runs that
// program, and a table run that must succeed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RunBinary.h"

namespace zavoduzad_test {

class RangeBinaryTest : public BinaryTest {
 protected:
  RunResult Range(const std::vector<std::string>& arguments) {
    return Run(ZAVODUZAD_RANGE_BINARY, arguments);
  }

  // A table run that must succeed: its standard output.
  std::string Table(const std::vector<std::string>& arguments) {
    const RunResult run = Range(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run.out;
  }
};

}  // namespace zavoduzad_test
