// Seeded uniform random numbers that come out the same on every platform and
// compiler: xoshiro256** seeded through splitmix64, with our own range mapping (no
// std:: distributions, whose output differs between standard libraries). Each user
// owns its generator; not thread-safe.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  // Uniform in [minInclusive, maxExclusive), unbiased; minInclusive if the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform over 2^24 steps from min to max, both ends included (either order works).
  float Range(float minInclusive, float maxInclusive);
  uint64_t NextU64();

 private:
  uint64_t s_[4];
};

}  // namespace engine
