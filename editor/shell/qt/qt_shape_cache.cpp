#include "editor/shell/qt/qt_shape_cache.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace editor {
namespace {

// A ring around the bounds of a shape that must stay white: a pixel there means the bounds were
// too small, and QPainter draws the shape itself.
constexpr int kGuard = 3;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Whether the four pixels from p on are white.
bool AllWhite(const uint32_t* p) {
  uint64_t two[2];
  std::memcpy(two, p, sizeof(two));
  return (two[0] & two[1]) == ~uint64_t{0};
}

// Where a shape whose bounds run from lo to hi (inclusive) on an axis of the surface lies, as far as
// its pixels depend on it: the power-of-two range holding the bounds, or the exact origin when they
// cross a power of two or an edge of the surface.
std::array<int32_t, 2> PlaceOnAxis(int lo, int hi, int origin, int size) {
  if (lo >= 0 && hi < size && std::bit_width(static_cast<uint32_t>(lo)) == std::bit_width(static_cast<uint32_t>(hi))) {
    return {0, static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(lo)))};
  }
  return {1, origin};
}

}  // namespace

ShapeKey ShapeKey::Of(char kind, std::initializer_list<int32_t> numbers) {
  ShapeKey key;
  key.Values[0] = kind;
  std::copy_n(numbers.begin(), std::min(numbers.size(), kMostNumbers), key.Values.begin() + 1);
  return key;
}

std::size_t ShapeKeyHash::operator()(const ShapeKey& key) const noexcept {
  uint64_t h = 0x9E3779B97F4A7C15u;
  for (const int32_t v : key.Values) {
    h ^= static_cast<uint32_t>(v);
    h *= 0xFF51AFD7ED558CCDu;
    h ^= h >> 32;
  }
  return static_cast<std::size_t>(h);
}

QtShapeCache::~QtShapeCache() {
  if (painter_.isActive()) painter_.end();
}

const std::vector<PixelSpan>* QtShapeCache::Keep(const ShapeKey& key, std::vector<PixelSpan> spans) {
  if (newerSpans_ + spans.size() > kSpansPerGeneration) {
    older_ = std::move(newer_);
    newer_ = {};
    newerSpans_ = 0;
  }
  newerSpans_ += spans.size();
  return &newer_.insert_or_assign(key, std::move(spans)).first->second;
}

const std::vector<PixelSpan>* QtShapeCache::Spans(ShapeKey key, QPoint origin, const QRect& bounds,
                                                  const PreparePainter& prepare, const DrawShape& draw) {
  const std::array<int32_t, 2> across = PlaceOnAxis(bounds.left(), bounds.right(), origin.x(), size_.width());
  const std::array<int32_t, 2> down = PlaceOnAxis(bounds.top(), bounds.bottom(), origin.y(), size_.height());
  std::copy(across.begin(), across.end(), key.Values.begin() + ShapeKey::kPlace);
  std::copy(down.begin(), down.end(), key.Values.begin() + ShapeKey::kPlace + 2);
  if (const auto found = newer_.find(key); found != newer_.end()) return &found->second;
  if (const auto found = older_.find(key); found != older_.end()) {
    std::vector<PixelSpan> spans = std::move(found->second);
    older_.erase(found);
    return Keep(key, std::move(spans));
  }
  if (bounds.isEmpty() || bounds.width() > kLargestSide || bounds.height() > kLargestSide) return nullptr;
  if (seenOnce_.size() >= kSeenKept) seenOnce_.clear();
  if (seenOnce_.insert(key).second) return nullptr;
  seenOnce_.erase(key);
  const QRect scratchRect(QPoint(0, 0), size_);
  const QRect guarded = bounds.adjusted(-kGuard, -kGuard, kGuard, kGuard) & scratchRect;
  const QRect inside = bounds & scratchRect;
  if (inside.isEmpty()) return Keep(key, {});  // wholly off the surface

  if (scratch_.isNull()) {
    scratch_ = QImage(size_, QImage::Format_RGB32);
    scratch_.fill(Qt::white);
    painter_.begin(&scratch_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setBackgroundMode(Qt::TransparentMode);
  }
  prepare(painter_);
  draw(painter_);

  std::vector<PixelSpan> spans;
  bool outside = false;
  const int stride = static_cast<int>(scratch_.bytesPerLine() / 4);
  auto* pixels = reinterpret_cast<uint32_t*>(scratch_.bits());
  for (int y = guarded.top(); y <= guarded.bottom(); ++y) {
    uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    const bool inRows = y >= inside.top() && y <= inside.bottom();
    for (int x = guarded.left(); x <= guarded.right(); ++x) {
      // Most of the box is white: skipped four pixels at a time.
      while (x + 3 <= guarded.right() && AllWhite(row + x)) x += 4;
      if (x > guarded.right()) break;
      if (row[x] == kWhite) continue;
      if (!inRows || x < inside.left() || x > inside.right()) {
        outside = true;
        continue;
      }
      const int start = x;
      while (x <= inside.right() && row[x] != kWhite) ++x;
      spans.push_back({y - origin.y(), start - origin.x(), x - start});
      --x;
    }
    std::fill(row + guarded.left(), row + guarded.right() + 1, kWhite);
  }
  if (outside) return nullptr;
  spans.shrink_to_fit();
  return Keep(key, std::move(spans));
}

}  // namespace editor
