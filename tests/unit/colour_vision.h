// How a picture looks to a player with a colour-vision deficiency, and how far apart two
// colours are, for the colour-cue checks.
//
// The simulation is Machado, Oliveira and Fernandes, "A Physiologically-based Model for
// Simulation of Color Vision Deficiency" (IEEE TVCG 15(6), 2009), at severity 1.0 (full
// dichromacy): one 3 x 3 matrix per deficiency, applied to linear RGB. Distances are
// CIE 1976 Delta E*ab in CIELAB (D65 white), where about 2.3 is a just noticeable
// difference and 10 or more reads as a different colour at a glance.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace game::testing {

enum class Vision { Normal, Deuteranopia, Protanopia, Tritanopia };
inline constexpr std::array kVisions{Vision::Normal, Vision::Deuteranopia, Vision::Protanopia, Vision::Tritanopia};

inline const char* NameOf(Vision v) {
  switch (v) {
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Protanopia: return "protanopia";
    case Vision::Tritanopia: return "tritanopia";
    default: return "normal vision";
  }
}

struct Lab {
  float L = 0, a = 0, b = 0;
};

inline float DeltaE(const Lab& x, const Lab& y) {
  const float dl = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
  return std::sqrt(dl * dl + da * da + db * db);
}

class ColourVision {
 public:
  // An 8-bit sRGB colour as it is seen with `v`, in CIELAB.
  static Lab Seen(Vision v, uint8_t r8, uint8_t g8, uint8_t b8) { return ToLab(Simulated(v, r8, g8, b8)); }

  // The same as an 8-bit sRGB colour, for pictures of what the player sees.
  static std::array<uint8_t, 3> SeenRgb(Vision v, uint8_t r8, uint8_t g8, uint8_t b8) {
    const std::array<float, 3> c = Simulated(v, r8, g8, b8);
    std::array<uint8_t, 3> out{};
    for (int i = 0; i < 3; ++i) {
      const float e = c[i] <= 0.0031308f ? 12.92f * c[i] : 1.055f * std::pow(c[i], 1.0f / 2.4f) - 0.055f;
      out[i] = static_cast<uint8_t>(std::lround(std::clamp(e, 0.0f, 1.0f) * 255.0f));
    }
    return out;
  }

  static Lab Seen(Vision v, uint32_t rgb) {
    return Seen(v, static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
  }

 private:
  using M3 = std::array<std::array<float, 3>, 3>;

  // Linear RGB as seen with `v`, clamped to the displayable range.
  static std::array<float, 3> Simulated(Vision v, uint8_t r8, uint8_t g8, uint8_t b8) {
    const std::array<float, 3> c{Linear(r8), Linear(g8), Linear(b8)};
    if (v == Vision::Normal) return c;
    const M3& m = Matrix(v);
    std::array<float, 3> s{};
    for (int i = 0; i < 3; ++i) s[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0f, 1.0f);
    return s;
  }


  static const M3& Matrix(Vision v) {
    static constexpr M3 kDeutan{{{0.367322f, 0.860646f, -0.227968f},
                                 {0.280085f, 0.672501f, 0.047413f},
                                 {-0.011820f, 0.042940f, 0.968881f}}};
    static constexpr M3 kProtan{{{0.152286f, 1.052583f, -0.204868f},
                                 {0.114503f, 0.786281f, 0.099216f},
                                 {-0.003882f, -0.048116f, 1.051998f}}};
    static constexpr M3 kTritan{{{1.255528f, -0.076749f, -0.178779f},
                                 {-0.078411f, 0.930809f, 0.147602f},
                                 {0.004733f, 0.691367f, 0.303900f}}};
    return v == Vision::Deuteranopia ? kDeutan : v == Vision::Protanopia ? kProtan : kTritan;
  }

  static float Linear(uint8_t v8) {
    static const std::array<float, 256> table = [] {
      std::array<float, 256> t{};
      for (int i = 0; i < 256; ++i) {
        const float c = static_cast<float>(i) / 255.0f;
        t[static_cast<std::size_t>(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
      }
      return t;
    }();
    return table[v8];
  }

  static Lab ToLab(const std::array<float, 3>& c) {
    const float x = (0.4124f * c[0] + 0.3576f * c[1] + 0.1805f * c[2]) / 0.95047f;
    const float y = 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
    const float z = (0.0193f * c[0] + 0.1192f * c[1] + 0.9505f * c[2]) / 1.08883f;
    auto f = [](float t) { return t > 216.0f / 24389.0f ? std::cbrt(t) : (24389.0f / 27.0f * t + 16.0f) / 116.0f; };
    const float fx = f(x), fy = f(y), fz = f(z);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
  }
};

}  // namespace game::testing
