#include "viewer/scene/gradient_ramp.h"

#include <cmath>

#include "common/number_text.h"

namespace viewer {
namespace {

constexpr double kExponent = 0.365;

int32_t Channel(double t) {
  int32_t v = common::RoundHalfEven(255.0 * std::pow(t, kExponent));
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

// The channel of each step does not depend on the range, so one table serves every GradientTable; it
// is made once (8192 powers), not for every mesh.
const int16_t* GradientTable::Channels() {
  static const std::array<int16_t, kSteps> channels = [] {
    // The channel rises with t, so a step whose two ends round to the same value holds it throughout.
    std::array<int16_t, kSteps> table{};
    int32_t low = Channel(0.0);
    for (int k = 0; k < kSteps; ++k) {
      int32_t high = Channel(static_cast<double>(k + 1) / kSteps);
      table[k] = static_cast<int16_t>(low == high ? low : -1);
      low = high;
    }
    return table;
  }();
  return channels.data();
}

GradientTable::GradientTable(double largest, double smallest)
    : largest_(largest), smallest_(smallest), channel_(Channels()) {}

int32_t GradientTable::ExactColor(double d) { return RampColor(d, Channel); }

}  // namespace viewer
