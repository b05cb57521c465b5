#pragma once
// The canvas font and the store of the texts written in it. Repaints write the same ruler labels and
// descriptions again and again; each text is measured once and laid out once per direction (QPainter
// draws a laid-out text without laying it out again only in the direction it was laid out for), up
// to a bound that a layout full of distinct texts cannot push past.
//
// A text written a second time in a direction is also kept as the coverage of each of its glyphs, so
// that it can be blended onto the surface without QPainter: QPainter blends a text glyph by glyph,
// each from its 8-bit coverage image, with the formula of BlendRun (span_painting.h). The coverage is taken
// from QPainter itself, one glyph at a time, and a text is kept so only when blending its coverage
// gives QPainter's own pixels over a patch of varied pixels (not so, for example, for glyphs drawn in
// colour or with sub-pixel antialiasing).

#include <QFont>
#include <QFontMetricsF>
#include <QStaticText>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/pixel_image.h"
#include "editor/canvas/span_painting.h"
#include "editor/canvas/surface.h"

namespace editor {

// The canvas font ("Tahoma" 10 pt regular at the canvas's 96 pixels per inch, 13 pixels high), loaded
// from the program's fonts folder or Wine's fonts when the system does not have it, else the
// platform's sans-serif font. Needs a QGuiApplication; the font files are registered on the first call.
const QFont& CanvasFont();

// The pixels a text's glyphs cover, as runs of pixels relative to the text's origin (unturned: the
// top-left corner of its cell; turned: where it starts) in the order they are blended (a pixel that
// several glyphs cover is in as many runs, in the glyphs' order), and the coverage of each pixel of
// each run, 0 to 255, one run after the other.
struct TextCoverage {
  std::vector<PixelSpan> Runs;
  std::vector<uint8_t> Alpha;
};

// Blends text in color (0xFFRRGGBB) onto image with its origin at (x, y), as QPainter does, only the
// pixels inside clip and image.
void WriteCoverage(common::PixelImage& image, const TextCoverage& text, int32_t x, int32_t y, uint32_t color,
                   const PixelRect& clip);

class QtTextStore {
 public:
  static constexpr std::size_t kTextsKept = 4096;

  QtTextStore();
  QtTextStore(const QtTextStore&) = delete;
  QtTextStore& operator=(const QtTextStore&) = delete;

  // Width and height of utf8 written in one line in the canvas font, from the store.
  TextExtent Extent(std::string_view utf8);
  // The same measured again, without the store.
  TextExtent Measure(std::string_view utf8) const;
  // utf8 laid out in the canvas font for writing unturned, or turned 90 degrees counter-clockwise.
  const QStaticText& LaidOut(std::string_view utf8, bool turned);
  // The glyphs of utf8 written in that direction as coverage, from the second time they are asked for
  // on; nullptr the first time, and for a text whose coverage does not give QPainter's pixels.
  const TextCoverage* Coverage(std::string_view utf8, bool turned);
  // Room around a text's cell that its glyphs can reach into.
  static constexpr int kTextMargin = 8;
  // Texts of more glyphs are left to QPainter.
  static constexpr std::size_t kMostGlyphs = 256;

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  enum class CoverageState : uint8_t { Unasked, AskedOnce, Kept, Refused };
  struct KeptCoverage {
    CoverageState State = CoverageState::Unasked;
    TextCoverage Text;
  };
  struct KeptText {
    TextExtent Extent;
    std::optional<QStaticText> LaidOut[2];  // unturned, turned
    KeptCoverage Coverage[2];
  };
  using Texts = std::unordered_map<std::string, KeptText, TextHash, std::equal_to<>>;
  // What is kept of utf8 (measured on the first call).
  KeptText& Kept(std::string_view utf8);
  // Takes the coverage of the glyphs of utf8 from QPainter; false when blending it does not give
  // QPainter's pixels.
  bool TakeCoverage(std::string_view utf8, bool turned, KeptText& kept, TextCoverage& out);

  QFontMetricsF metrics_;
  common::PixelImage noise_;  // the varied pixels coverage is checked over
  Texts texts_;
  Texts::value_type* last_ = nullptr;  // in texts_, or none
};

}  // namespace editor
