// The entry of a command and the class that runs its work have names of
// their own: a source that includes both headers compiles.
#include <gtest/gtest.h>

#include <type_traits>

#include "app/RunProgram.h"
#include "app/RunZavoduzad.h"
#include "app/TCommand.h"

namespace zavoduzad {
namespace {

TEST(CommandNamesTest, EntryAndRunnerAreDistinctTypes) {
  static_assert(std::is_pointer_v<TCommandMain>);
  static_assert(std::is_class_v<TCommand>);
  const TCommandMain entry = RunZavoduzad;
  EXPECT_NE(entry, nullptr);
}

}  // namespace
}  // namespace zavoduzad
