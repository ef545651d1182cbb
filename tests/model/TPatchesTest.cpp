/*
 * Checks TPatches, a set of patches keyed by name: names sort byte by byte, a repeated name
 * replaces the patch, lookups match exactly, and sizes and coordinates come in name order.
 */
#include <gtest/gtest.h>

#include "model/TPatches.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {
namespace {

TEST(TPatchesTest, NamesAreOrderedByteWise) {
  TPatches patches;
  // Byte order puts "A" before "Patch10", "Patch10" before "Patch2", and names with bytes above
  // 127 after all ASCII letters.
  for (const char* name : {"Patch2", "Patch10", "b", "A", "\xC3\xA9t\xC3\xA9"}) {
    patches.AddPatch(TPatch(name, "", 0, 0));
  }
  EXPECT_EQ(patches.GetNames(),
            (std::vector<std::string>{"A", "Patch10", "Patch2", "b", "\xC3\xA9t\xC3\xA9"}));
  // A new set has a scale of 1.0.
  EXPECT_EQ(patches.Scale(), 1.0);
}

TEST(TPatchesTest, AddingUnderAnExistingNameReplacesThePatch) {
  TPatches patches;
  patches.AddPatch(TPatch("A", "", 1, 1));
  patches.AddPatch(TPatch("A", "", 2, 2));
  EXPECT_EQ(patches.Size(), 1u);
  EXPECT_EQ(patches.GetPatch("A").Coordinates(), (TPoint{2, 2}));
}

TEST(TPatchesTest, UnknownNamesFailAndMatchExactly) {
  TPatches patches;
  patches.AddPatch(TPatch("Patch1", "", 0, 0));
  EXPECT_TRUE(patches.PatchExists("Patch1"));
  // Case and a trailing space both count in a name.
  EXPECT_FALSE(patches.PatchExists("patch1"));
  EXPECT_FALSE(patches.PatchExists("Patch1 "));
  try {
    patches.GetPatch("patch1");
    FAIL() << "no failure";
  } catch (const TZavoduzadError& error) {
    EXPECT_STREQ(error.what(), "Patch does not exist");
  }
  EXPECT_EQ(patches.Size(), 1u);
}

TEST(TPatchesTest, SizesAndCoordinatesFollowNameOrder) {
  TPatches patches;
  TPatch b("B", "", 2, 3);
  b.SetYear(1999, 20);
  TPatch a("A", "", 0, 1);
  a.SetYear(1999, 10);
  patches.AddPatch(std::move(b));
  patches.AddPatch(std::move(a));
  // A comes before B in the result, although B was added first.
  EXPECT_EQ(patches.GetPatchSizes(1999), (std::vector<double>{10, 20}));
  EXPECT_EQ(patches.GetCoordinates(), (std::vector<TPoint>{{0, 1}, {2, 3}}));
  // One patch without the year makes the whole call throw.
  EXPECT_THROW(patches.GetPatchSizes(2000), TZavoduzadError);

  const TPatches empty;
  EXPECT_TRUE(empty.GetNames().empty());
  // An empty set gives an empty list for any year instead of throwing.
  EXPECT_TRUE(empty.GetPatchSizes(1999).empty());
  EXPECT_TRUE(empty.GetCoordinates().empty());
}

}  // namespace
}  // namespace zavoduzad
