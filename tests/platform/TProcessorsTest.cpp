/*
 * Checks only that the platform reports at least one usable processor.
 */
#include <gtest/gtest.h>

#include "platform/TProcessors.h"

namespace zavoduzad {
namespace {

TEST(TProcessorsTest, AtLeastOneProcessorIsAvailable) { EXPECT_GE(TProcessors::Available(), 1u); }

}  // namespace
}  // namespace zavoduzad
