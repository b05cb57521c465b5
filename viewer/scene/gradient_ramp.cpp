#include "viewer/scene/gradient_ramp.h"

#include <cmath>

#include "common/number_text.h"

namespace viewer {
namespace {

constexpr double Exponent = 0.365;

int32_t Channel(double t) {
  int32_t v = common::RoundHalfEven(255.0 * std::pow(t, Exponent));
  return v < 0 ? 0 : v > 255 ? 255 : v;
}

double Fraction(double value, double largest, double smallest) {
  double d = largest != smallest ? std::fabs((value - smallest) / (largest - smallest)) : 0.0;
  if (!(d >= 0.0)) d = 0.0;  // NaN from infinite inputs
  return d > 1.0 ? 1.0 : d;
}

// The band of d and its rising (or falling) part t in [0, 1]; the colour from the channel value.
template <typename ChannelOf>
int32_t RampColor(double d, ChannelOf channel) {
  int32_t red, green, blue;
  if (d < 0.25) {
    red = 0, green = channel(4.0 * d), blue = 255;
  } else if (d < 0.5) {
    red = 0, green = 255, blue = channel(1.0 - 4.0 * (d - 0.25));
  } else if (d < 0.75) {
    red = channel(4.0 * (d - 0.5)), green = 255, blue = 0;
  } else {
    red = 255, green = channel(1.0 - 4.0 * (d - 0.75)), blue = 0;
  }
  return red + 256 * green + 65536 * blue;
}

}  // namespace

int32_t GradientRamp(double value, double largest, double smallest) {
  return RampColor(Fraction(value, largest, smallest), Channel);
}

GradientTable::GradientTable(double largest, double smallest) : largest_(largest), smallest_(smallest) {
  // The channel rises with t, so a step whose two ends round to the same value holds it throughout.
  int32_t low = Channel(0.0);
  for (int k = 0; k < Steps; ++k) {
    int32_t high = Channel(static_cast<double>(k + 1) / Steps);
    channel_[k] = static_cast<int16_t>(low == high ? low : -1);
    low = high;
  }
}

int32_t GradientTable::operator()(double value) const {
  // The same arithmetic as RampColor, without branches on the band, which a mesh's random heights
  // would mispredict: all four band fractions are formed and the band's one chosen.
  double d = Fraction(value, largest_, smallest_);
  int band = (d >= 0.25) + (d >= 0.5) + (d >= 0.75);
  double fractions[4] = {4.0 * d, 1.0 - 4.0 * (d - 0.25), 4.0 * (d - 0.5), 1.0 - 4.0 * (d - 0.75)};
  double t = fractions[band];
  // Steps is a power of two, so t * Steps is exact and k is the step that holds t.
  int k = static_cast<int>(t * Steps);
  int32_t channel = k >= 0 && k < Steps ? channel_[k] : -1;
  if (channel < 0) channel = Channel(t);
  static constexpr int32_t base[4] = {0xFF0000, 0x00FF00, 0x00FF00, 0x0000FF};
  static constexpr int32_t scale[4] = {256, 65536, 1, 256};
  return base[band] + channel * scale[band];
}

}  // namespace viewer
