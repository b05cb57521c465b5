#pragma once
// The height colours: a blue - cyan - green - yellow - red ramp with a brightening exponent, the
// lowest value blue and the highest red.

#include <array>
#include <cmath>
#include <cstdint>

namespace viewer {

// The colour (0x00BBGGRR) of value within the range from smallest to largest; d = |(value - smallest) /
// (largest - smallest)| clamped to [0, 1] (0 when the range is empty), each channel 255 x t^0.365 of
// its band rounded half to even.
int32_t GradientRamp(double value, double largest, double smallest);

// GradientRamp for one fixed range, giving the same colours from a table where the rounded channel is
// the same across a whole table step, so meshes of millions of points are coloured without a power
// per point. Build it once per range.
class GradientTable {
 public:
  GradientTable(double largest, double smallest);

  // Inline, because the loaders call it once for every point and triangle of meshes of millions.
  // The same arithmetic as GradientRamp, without branches on the band, which a mesh's random heights
  // would mispredict: all four band fractions are formed and the band's one chosen.
  int32_t operator()(double value) const {
    double d = largest_ != smallest_ ? std::fabs((value - smallest_) / (largest_ - smallest_)) : 0.0;
    if (!(d >= 0.0)) d = 0.0;  // NaN from infinite inputs
    if (d > 1.0) d = 1.0;
    int band = (d >= 0.25) + (d >= 0.5) + (d >= 0.75);
    double fractions[4] = {4.0 * d, 1.0 - 4.0 * (d - 0.25), 4.0 * (d - 0.5), 1.0 - 4.0 * (d - 0.75)};
    double t = fractions[band];
    // Steps is a power of two, so t * Steps is exact and k is the step that holds t.
    int k = static_cast<int>(t * Steps);
    int32_t channel = k >= 0 && k < Steps ? channel_[k] : -1;
    if (channel < 0) channel = ExactChannel(t);
    static constexpr int32_t base[4] = {0xFF0000, 0x00FF00, 0x00FF00, 0x0000FF};
    static constexpr int32_t scale[4] = {256, 65536, 1, 256};
    return base[band] + channel * scale[band];
  }

 private:
  static int32_t ExactChannel(double t);  // the rounded 255 x t^e, computed
  static constexpr int Steps = 8192;
  double largest_, smallest_;
  std::array<int16_t, Steps> channel_{};  // the rounded 255 x t^e over [k / Steps, (k + 1) / Steps], -1 if it varies
};

}  // namespace viewer
