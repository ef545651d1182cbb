/*
 * Exercises the platform file helpers on real files in a per-test scratch folder: whether two
 * paths reach the same regular file, replacing a file's contents whole, refusing to write to a
 * folder, and the separators used to split a path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "TPlatformFolder.h"
#include "platform/TFileSystem.h"

namespace zavoduzad {
namespace {

using TFileSystemTest = TPlatformFolder;

// Reads the file as raw bytes so the tests compare exact contents with no newline translation.
std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST_F(TFileSystemTest, SameRegularFileByAnyNameNotByText) {
  const std::string run = Written("run.mp", "a");
  const std::string other = Written("other.mp", "a");
  // The same file reached through an extra "." segment: the path text differs but the file does
  // not.
  const std::string byAnotherName = (folder_ / "." / "run.mp").string();
  EXPECT_TRUE(TFileSystem::SameRegularFile(run, run));
  EXPECT_TRUE(TFileSystem::SameRegularFile(byAnotherName, run));
  EXPECT_FALSE(TFileSystem::SameRegularFile(run, other));
  // A missing file on either side, or a folder even when compared with itself, is never the same
  // regular file.
  EXPECT_FALSE(TFileSystem::SameRegularFile(In("missing.mp"), run));
  EXPECT_FALSE(TFileSystem::SameRegularFile(run, In("missing.mp")));
  EXPECT_FALSE(TFileSystem::SameRegularFile(folder_.string(), folder_.string()));
}

TEST_F(TFileSystemTest, ReplaceWritesWholeAndLeavesNoOtherFile) {
  const std::string picture = Written("picture.svg", "earlier");
  TFileSystem::Replace(picture, "later");
  EXPECT_EQ(Contents(picture), "later");
  TFileSystem::Replace(In("new.svg"), "new");
  EXPECT_EQ(Contents(In("new.svg")), "new");
  // Counting every folder entry shows Replace left nothing beside the two files written,
  // picture.svg and new.svg.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++files;
  EXPECT_EQ(files, 2u);
}

TEST_F(TFileSystemTest, ReplaceRefusesAFolder) {
  try {
    TFileSystem::Replace(folder_.string(), "text");
    FAIL() << "a folder was written";
  } catch (const std::system_error& error) {
    // The reason travels in the error code, so its message is the system's text.
    EXPECT_EQ(error.code().message(), "Is a directory");
  }
}

TEST(TFileSystemFolderEndsTest, LastNameBeginsAfterAFolderEnd) {
  const std::string path = "runs/2024/run.mp";
  // In "runs/2024/run.mp" the last separator is at index 9, so the name starts at 10 and reads
  // "run.mp".
  EXPECT_EQ(path.substr(path.find_last_of(TFileSystem::kFolderEnds) + 1), "run.mp");
}

}  // namespace
}  // namespace zavoduzad
