/*
 * Checks that the input file wrapper reads in order and at offsets, reports a folder as a folder,
 * and fails on a missing file with the system's reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "TPlatformFolder.h"
#include "platform/TInputFile.h"

namespace zavoduzad {
namespace {

using TInputFileTest = TPlatformFolder;

TEST_F(TInputFileTest, RegularFileReadsInOrderAndAtOffsets) {
  TInputFile file = TInputFile::Open(Written("run.mp", "0123456789"));
  ASSERT_EQ(file.Kind(), TInputFile::TKind::kRegular);
  ASSERT_EQ(file.RegularSize(), 10u);
  char buffer[8] = {};
  ASSERT_EQ(file.Read(buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  // A read at an offset leaves where Read goes on alone.
  ASSERT_EQ(file.ReadAt(7, buffer, 8), 3u);
  EXPECT_EQ(std::string(buffer, 3), "789");
  // Read resumes at 4, where the first read stopped: six bytes are left, then 0 at the end.
  ASSERT_EQ(file.Read(buffer, 8), 6u);
  EXPECT_EQ(std::string(buffer, 6), "456789");
  EXPECT_EQ(file.Read(buffer, 8), 0u);
  // An offset equal to the size reads nothing rather than failing.
  EXPECT_EQ(file.ReadAt(10, buffer, 8), 0u);
}

TEST_F(TInputFileTest, FolderOpensAndSaysSo) {
  TInputFile folder = TInputFile::Open(folder_.string());
  EXPECT_EQ(folder.Kind(), TInputFile::TKind::kFolder);
}

TEST_F(TInputFileTest, MissingFileFailsWithTheReasonInPosixWords) {
  try {
    TInputFile::Open(In("missing.mp"));
    FAIL() << "a missing file opened";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().message(), "No such file or directory");
  }
}

}  // namespace
}  // namespace zavoduzad
