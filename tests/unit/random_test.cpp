#include "platform/time/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace engine {
namespace {

// Pinned outputs: the same seed must give the same game on every build.
TEST(Random, SequenceIsPinned) {
  Random r(1);
  EXPECT_EQ(r.NextU64(), 0xb3f2af6d0fc710c5ull);
  EXPECT_EQ(r.NextU64(), 0x853b559647364ceaull);
  EXPECT_EQ(r.NextU64(), 0x92f89756082a4514ull);

  r.Seed(0);
  EXPECT_EQ(r.NextU64(), 0x99ec5f36cb75f2b4ull);

  r.Seed(42);
  const int expected[] = {2, 2, 9, 3, 6, 4, 4, 7, 8, 5};
  for (int e : expected) EXPECT_EQ(r.Range(0, 10), e);
}

TEST(Random, ReseedRepeatsAndSeedsDiffer) {
  Random a(7), b(8);
  uint64_t first = a.NextU64();
  a.NextU64();
  a.Seed(7);
  EXPECT_EQ(a.NextU64(), first);
  EXPECT_NE(b.NextU64(), first);
}

TEST(Random, IntRangeBounds) {
  Random r(3);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 3), 5);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    EXPECT_EQ(r.Range(-1, 0), -1);
    int v = r.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
    int w = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(w, INT_MAX);
  }
  EXPECT_EQ(seen.size(), 7u);  // every value of the range comes up
}

TEST(Random, FloatRangeIncludesBothEnds) {
  // Seeds whose first draw is the lowest and the highest of the 2^24 steps.
  Random low(15115159), high(8280086);
  EXPECT_EQ(low.Range(2.0f, 5.0f), 2.0f);
  EXPECT_EQ(high.Range(2.0f, 5.0f), 5.0f);
  Random reversed(8280086);
  EXPECT_EQ(reversed.Range(5.0f, 2.0f), 2.0f);

  Random r(11);
  EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    float v = r.Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  EXPECT_NEAR(sum / 10000, 0.0, 0.03);
}

}  // namespace
}  // namespace engine
