#pragma once
// The height colours: a blue - cyan - green - yellow - red ramp with a brightening exponent, the
// lowest value blue and the highest red.

#include <array>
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
  int32_t operator()(double value) const;

 private:
  static constexpr int Steps = 8192;
  double largest_, smallest_;
  std::array<int16_t, Steps> channel_{};  // the rounded 255 x t^e over [k / Steps, (k + 1) / Steps], -1 if it varies
};

}  // namespace viewer
