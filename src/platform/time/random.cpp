/*
 * Expands one 64-bit seed into four words of state, then steps that state to give raw 64-bit
 * numbers, which the two ranges map to integers or floats. Results depend on the order of calls,
 * since each draw advances the shared state.
 */
#include "platform/time/random.h"

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

constexpr uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
  // splitmix64 never yields four zero words, the one state xoshiro must avoid.
  for (uint64_t& w : s_) w = SplitMix64(seed);
}

uint64_t Random::NextU64() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, as the distance between two ints can overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Reject the low values that would make the modulo favour small results.
  const uint64_t threshold = (0 - span) % span;
  // For a span of 10 the threshold is 2^64 % 10 = 6, so draws 0 to 5 are repeated and each
  // remainder stays equally likely.
  uint64_t r;
  do r = NextU64();
  while (r < threshold);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  constexpr uint32_t kSteps = (1u << 24) - 1;
  const uint32_t k = static_cast<uint32_t>(NextU64() >> 40);
  if (k == 0) return minInclusive;
  // The ends are returned as given, so rounding cannot miss them.
  if (k == kSteps) return maxInclusive;
  const double u = static_cast<double>(k) / kSteps;
  return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * u);
}

}  // namespace engine
