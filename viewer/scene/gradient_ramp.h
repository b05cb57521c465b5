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
  // The four bands are each kSteps cells of d wide, so the cell of d (d x 4 x kSteps is exact) gives
  // the band and, rising or falling with d, the step of t that holds the band fraction: in a
  // falling band the fraction 1 - 4 (d - b / 4) of a cell's d lies in step kSteps - 1 - j, which is
  // j with its bits flipped. No branch on the band, which a mesh's random heights would mispredict.
  int32_t operator()(double value) const {
    double d = largest_ != smallest_ ? std::fabs((value - smallest_) / (largest_ - smallest_)) : 0.0;
    if (!(d >= 0.0)) d = 0.0;  // NaN from infinite inputs
    if (d > 1.0) d = 1.0;
    auto cell = static_cast<unsigned>(d * (4 * kSteps));  // 4 x kSteps only for d = 1
    unsigned band = cell / kSteps;
    unsigned step = (cell % kSteps) ^ (band % 2 == 1 ? kSteps - 1 : 0);
    int32_t channel = channel_[step];
    if (channel < 0 || band > 3) return ExactColor(d);
    static constexpr int32_t base[4] = {0xFF0000, 0x00FF00, 0x00FF00, 0x0000FF};
    static constexpr int32_t scale[4] = {256, 65536, 1, 256};
    return base[band] + channel * scale[band];
  }

 private:
  static int32_t ExactColor(double d);  // the colour of fraction d, its channel computed
  static constexpr int kSteps = 8192;
  static const int16_t* Channels();
  double largest_, smallest_;
  const int16_t* channel_;  // the rounded 255 x t^e over [k / kSteps, (k + 1) / kSteps], -1 if it varies
};

}  // namespace viewer
