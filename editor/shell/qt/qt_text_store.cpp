#include "editor/shell/qt/qt_text_store.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "common/qt/fonts.h"

namespace editor {
namespace {

QString ToQString(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// Sets a painter up as the surface's painter for text.
void PrepareTextPainter(QPainter& painter, const QColor& color) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.setFont(CanvasFont());
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setPen(color);
  painter.setBrush(Qt::NoBrush);
}

// Where painter writes a text with its origin at origin, as the surface writes it: unturned texts at
// that point, turned ones at the origin of a painter moved there and turned.
QPointF PlaceText(QPainter& painter, QPoint origin, bool turned) {
  if (!turned) return origin;
  painter.translate(origin);
  painter.rotate(-90);
  return {0, 0};
}

}  // namespace

void WriteCoverage(common::PixelImage& image, const TextCoverage& text, int32_t x, int32_t y, uint32_t color,
                   const PixelRect& clip) {
  const PixelRect area = clip.Intersected(ImageRect(image));
  if (area.Empty()) return;
  const uint8_t* alpha = text.Alpha.data();
  for (const PixelSpan& run : text.Runs) {
    const uint8_t* runAlpha = alpha;
    alpha += run.Length;
    const int32_t row = y + run.y;
    if (row < area.Top || row >= area.Bottom) continue;
    const int32_t left = x + run.x;
    const int32_t from = std::max(left, area.Left);
    const int32_t to = std::min(left + run.Length, area.Right);
    if (from < to) BlendRun(&image.At(from, row), runAlpha + (from - left), to - from, color);
  }
}

const QFont& CanvasFont() {
  static const QFont font = [] {
    QFont f(common::TahomaFamily());
    f.setStyleHint(QFont::SansSerif);
    // 10 pt at the canvas's fixed 96 pixels per inch: the canvas is measured in pixels, not in the
    // screen's resolution.
    f.setPixelSize(13);
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    return f;
  }();
  return font;
}

QtTextStore::QtTextStore() : metrics_(CanvasFont()) {}

const TextCoverage* QtTextStore::Coverage(std::string_view utf8, bool turned) {
  KeptText& kept = Kept(utf8);
  KeptCoverage& coverage = kept.Coverage[turned ? 1 : 0];
  switch (coverage.State) {
    case CoverageState::Unasked:
      // Most texts of a first paint are not written again: QPainter writes them.
      coverage.State = CoverageState::AskedOnce;
      return nullptr;
    case CoverageState::AskedOnce:
      coverage.State = TakeCoverage(utf8, turned, kept, coverage.Text) ? CoverageState::Kept : CoverageState::Refused;
      if (coverage.State == CoverageState::Refused) coverage.Text = {};
      break;
    case CoverageState::Kept:
    case CoverageState::Refused: break;
  }
  return coverage.State == CoverageState::Kept ? &coverage.Text : nullptr;
}

bool QtTextStore::TakeCoverage(std::string_view utf8, bool turned, KeptText& kept, TextCoverage& out) {
  const QString text = ToQString(utf8);
  QTextLayout layout(text, CanvasFont());
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return false;

  // What the surface lets the text reach (its cell and a margin), and as much again around it where
  // nothing may be drawn, in an image whose pixel origin is the text's origin.
  const int height = QFontMetrics(CanvasFont()).height();
  const auto measured = static_cast<int>(std::ceil(kept.Extent.Width));
  const QRect reach =
      turned ? QRect(-kTextMargin, -measured - kTextMargin, height + 2 * kTextMargin, measured + 2 * kTextMargin)
             : QRect(-kTextMargin, -kTextMargin, measured + 2 * kTextMargin, height + 2 * kTextMargin);
  const QRect area = reach.adjusted(-kTextMargin, -kTextMargin, kTextMargin, kTextMargin);
  const QPoint origin = -area.topLeft();
  const QRect inReach = reach.translated(origin);
  QTransform place = QTransform::fromTranslate(origin.x(), origin.y());
  if (turned) place.rotate(-90);  // as the surface turns its painter for turned text

  // Each glyph alone in white on black, glyph g in the g-th of a column of areas (whole pixels apart,
  // which leaves its pixels as they are; all drawn as one run whose glyphs are moved there): each
  // pixel's grey level is the glyph's coverage there, looked for where the font says the glyph's ink
  // lies and a little around it (the checks below find a glyph that reaches further).
  struct Glyph {
    QRawFont Font;
    QRect Window;  // in its area
  };
  std::vector<Glyph> glyphs;
  std::vector<QGlyphRun> bands;  // one run of each font, its glyphs moved to their areas
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont font = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    QList<QPointF> positions = run.positions();
    for (qsizetype g = 0; g < indexes.size() && g < positions.size(); ++g) {
      const QRect ink = place.mapRect(font.boundingRect(indexes[g]).translated(positions[g])).toAlignedRect();
      // Down by whole areas on the surface: along the text's own x for a turned text.
      const qreal down = static_cast<qreal>(glyphs.size()) * area.height();
      positions[g] += turned ? QPointF(-down, 0) : QPointF(0, down);
      glyphs.push_back({font, ink.adjusted(-2, -2, 2, 2) & QRect(QPoint(0, 0), area.size())});
    }
    QGlyphRun moved;
    moved.setRawFont(font);
    moved.setGlyphIndexes(indexes);
    moved.setPositions(positions);
    bands.push_back(std::move(moved));
  }
  if (glyphs.size() > kMostGlyphs) return false;
  // Only the windows are read: only they need to start black.
  QImage probe(area.width(), std::max<int>(1, static_cast<int>(glyphs.size()) * area.height()), QImage::Format_RGB32);
  uchar* const probeBits = probe.bits();
  const qsizetype stride = probe.bytesPerLine();
  for (std::size_t g = 0; g < glyphs.size(); ++g) {
    const QRect window = glyphs[g].Window;
    for (int y = window.top(); y <= window.bottom(); ++y) {
      auto* row = reinterpret_cast<uint32_t*>(probeBits + (static_cast<qsizetype>(g) * area.height() + y) * stride);
      std::fill(row + window.left(), row + window.right() + 1, 0xFF000000u);
    }
  }
  {
    QPainter painter(&probe);
    PrepareTextPainter(painter, Qt::white);
    const QPointF at = PlaceText(painter, origin, turned);
    for (const QGlyphRun& band : bands) painter.drawGlyphRun(at, band);
  }

  // A pixel covered by several glyphs is blended once for each, in their order: layer k holds each
  // pixel's coverage by the k-th glyph that covers it, and the layers are blended one after the other.
  struct Layer {
    std::vector<uint8_t> Alpha;
    std::vector<int> First, Last;  // of each row's covered pixels; First > Last: none
  };
  const auto areaPixels = static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height());
  std::vector<Layer> layers;
  std::vector<uint8_t> glyphsCovering(areaPixels, 0);
  const uchar* bits = probeBits;
  for (std::size_t g = 0; g < glyphs.size(); ++g) {
    const QRect window = glyphs[g].Window;
    for (int y = window.top(); y <= window.bottom(); ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(bits + (static_cast<qsizetype>(g) * area.height() + y) * stride);
      for (int x = window.left(); x <= window.right(); ++x) {
        const uint32_t p = row[x] & 0xFFFFFFu;
        if (p == 0) continue;
        // Coloured glyphs and sub-pixel antialiasing cover the channels apart.
        if ((p & 0xFFu) != ((p >> 8) & 0xFFu) || (p & 0xFFu) != (p >> 16)) return false;
        if (x < inReach.left() || x > inReach.right() || y < inReach.top() || y > inReach.bottom()) return false;
        const std::size_t at =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(area.width()) + static_cast<std::size_t>(x);
        if (glyphsCovering[at] == UINT8_MAX) return false;
        const uint8_t k = glyphsCovering[at]++;
        if (k >= layers.size()) {
          layers.push_back({std::vector<uint8_t>(areaPixels, 0),
                            std::vector<int>(static_cast<std::size_t>(area.height()), area.width()),
                            std::vector<int>(static_cast<std::size_t>(area.height()), -1)});
        }
        Layer& layer = layers[k];
        layer.Alpha[at] = static_cast<uint8_t>(p & 0xFFu);
        layer.First[static_cast<std::size_t>(y)] = std::min(layer.First[static_cast<std::size_t>(y)], x);
        layer.Last[static_cast<std::size_t>(y)] = std::max(layer.Last[static_cast<std::size_t>(y)], x);
      }
    }
  }
  // One run per row of each layer, from its first covered pixel to its last (the uncovered pixels
  // between are blended at coverage 0, which leaves them as they are).
  out = {};
  for (const Layer& layer : layers) {
    for (int y = 0; y < area.height(); ++y) {
      const int first = layer.First[static_cast<std::size_t>(y)];
      const int last = layer.Last[static_cast<std::size_t>(y)];
      if (first > last) continue;
      const uint8_t* row = layer.Alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(area.width());
      out.Alpha.insert(out.Alpha.end(), row + first, row + last + 1);
      out.Runs.push_back({y - origin.y(), first - origin.x(), last - first + 1});
    }
  }

  // The coverage blended must give what QPainter writes: white on black (so that no covered pixel
  // is missing) and a colour over varied pixels (so that the blends come out as QPainter's).
  if (noise_.Width < area.width() || noise_.Height < area.height()) {
    noise_ = common::PixelImage(std::max(noise_.Width, area.width()), std::max(noise_.Height, area.height()));
    for (int32_t y = 0; y < noise_.Height; ++y) {
      for (int32_t x = 0; x < noise_.Width; ++x) {
        noise_.At(x, y) = 0xFF000000u | static_cast<uint32_t>((x * 37 + y * 101) * 2654435761u >> 8);
      }
    }
  }
  const QStaticText& laidOut = LaidOut(utf8, turned);
  auto givesQPainters = [&](const QColor& color, bool overNoise) {
    common::PixelImage blended(area.width(), area.height(), 0xFF000000u);
    if (overNoise) {
      for (int32_t y = 0; y < blended.Height; ++y) std::copy_n(&noise_.At(0, y), blended.Width, &blended.At(0, y));
    }
    common::PixelImage painted = blended;
    QImage paintedImage(reinterpret_cast<uchar*>(painted.Pixels.data()), painted.Width, painted.Height,
                        static_cast<qsizetype>(painted.Width) * 4, QImage::Format_RGB32);
    {
      QPainter painter(&paintedImage);
      PrepareTextPainter(painter, color);
      painter.drawStaticText(PlaceText(painter, origin, turned), laidOut);
    }
    WriteCoverage(blended, out, origin.x(), origin.y(), 0xFF000000u | color.rgb(), ImageRect(blended));
    return blended.Pixels == painted.Pixels;
  };
  return givesQPainters(Qt::white, false) && givesQPainters(QColor(0x2E, 0x86, 0xC1), true);
}

TextExtent QtTextStore::Measure(std::string_view utf8) const {
  return {metrics_.horizontalAdvance(ToQString(utf8)), metrics_.height()};
}

QtTextStore::KeptText& QtTextStore::Kept(std::string_view utf8) {
  // A description is measured and then written: the text asked for last is looked at first.
  if (last_ != nullptr && last_->first == utf8) return last_->second;
  auto found = texts_.find(utf8);
  if (found == texts_.end()) {
    if (texts_.size() >= kTextsKept) texts_.clear();
    found = texts_.emplace(std::string(utf8), KeptText{Measure(utf8), {}, {}}).first;
  }
  last_ = &*found;
  return found->second;
}

TextExtent QtTextStore::Extent(std::string_view utf8) { return Kept(utf8).Extent; }

const QStaticText& QtTextStore::LaidOut(std::string_view utf8, bool turned) {
  std::optional<QStaticText>& kept = Kept(utf8).LaidOut[turned ? 1 : 0];
  if (!kept) {
    QStaticText text(ToQString(utf8));
    text.setTextFormat(Qt::PlainText);
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    QTransform direction;
    if (turned) direction.rotate(-90);  // as the surface turns its painter for turned text
    text.prepare(direction, CanvasFont());
    kept = std::move(text);
  }
  return *kept;
}

}  // namespace editor
