#pragma once
// The canvas font and the store of the texts written in it. Repaints write the same ruler labels and
// descriptions again and again; each text is measured once and laid out once per direction (QPainter
// draws a laid-out text without laying it out again only in the direction it was laid out for), up
// to a bound that a layout full of distinct texts cannot push past.

#include <QFont>
#include <QFontMetricsF>
#include <QStaticText>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "editor/canvas/surface.h"

namespace editor {

// The canvas font ("Tahoma" 10 pt regular at the canvas's 96 pixels per inch, 13 pixels high), loaded
// from the program's fonts folder or Wine's fonts when the system does not have it, else the
// platform's sans-serif font. Needs a QGuiApplication; the font files are registered on the first call.
const QFont& CanvasFont();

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

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  struct KeptText {
    TextExtent Extent;
    std::optional<QStaticText> LaidOut[2];  // unturned, turned
  };
  using Texts = std::unordered_map<std::string, KeptText, TextHash, std::equal_to<>>;
  // What is kept of utf8 (measured on the first call).
  KeptText& Kept(std::string_view utf8);

  QFontMetricsF metrics_;
  Texts texts_;
  Texts::value_type* last_ = nullptr;  // in texts_, or none
};

}  // namespace editor
