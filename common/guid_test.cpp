/*
 * Checks the shape of a hundred generated GUID texts and that no two are the same.
 */
#include "common/guid.h"

#include <gtest/gtest.h>

#include <set>

namespace common {
namespace {

TEST(Guid, RegistryFormUpperCaseAndFresh) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    std::string g = NewGuidText();
    ASSERT_EQ(g.size(), 38u);
    EXPECT_EQ(g.front(), '{');
    EXPECT_EQ(g.back(), '}');
    for (int dash : {9, 14, 19, 24}) EXPECT_EQ(g[dash], '-');
    // The braces are at 0 and 37, which leaves 1 to 36 for digits and dashes.
    for (std::size_t k = 1; k < 37; ++k) {
      if (k == 9 || k == 14 || k == 19 || k == 24) continue;
      EXPECT_TRUE((g[k] >= '0' && g[k] <= '9') || (g[k] >= 'A' && g[k] <= 'F')) << g;
    }
    seen.insert(g);
  }
  // A repeated text would not have made the set grow.
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace common
