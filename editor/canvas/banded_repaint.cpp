#include "editor/canvas/banded_repaint.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "editor/canvas/canvas_background.h"
#include "editor/canvas/item_painting.h"

namespace editor {
namespace {

// Above this share of the surface, painting what changed costs as much as painting everything.
constexpr int64_t kMostChangedPercent = 60;

// Whether an item started from a and from b paints the same pixels. The text position is left
// out: every text of a repaint is placed with MoveTo before it is written.
bool SameReading(const SurfaceState& a, const SurfaceState& b) {
  return a.Foreground == b.Foreground && a.Background == b.Background && a.Pen == b.Pen && a.PenWidth == b.PenWidth &&
         a.Mix == b.Mix && a.Font == b.Font && a.EndPointsIncluded == b.EndPointsIncluded;
}

// Whether an item started from a and from b ends in the same state and draws the same pixels.
bool SameState(const SurfaceState& a, const SurfaceState& b) {
  return SameReading(a, b) && a.TextPosition == b.TextPosition;
}

int64_t Area(const PixelRect& r) { return r.Empty() ? 0 : static_cast<int64_t>(r.Right - r.Left) * (r.Bottom - r.Top); }

// What one piece of the repaint (a ruler label, an item) starts from and where it draws.
struct Piece {
  SurfaceState State;
  PixelRect Bounds;
};

bool Touches(const PixelRect& bounds, std::span<const PixelRect> clip, const PixelRect& clipBox) {
  if (!bounds.Intersects(clipBox)) return false;
  return std::any_of(clip.begin(), clip.end(), [&](const PixelRect& r) { return bounds.Intersects(r); });
}

std::vector<const Picture*> PicturesOf(const ImageCache& images) {
  std::vector<const Picture*> pictures;
  pictures.reserve(images.Slots.size());
  for (const ImageSlot& slot : images.Slots) pictures.push_back(slot.Image.get());
  return pictures;
}

}  // namespace

std::vector<PixelRect> DisjointRects(std::span<const PixelRect> rects, const PixelRect& area) {
  std::vector<PixelRect> inside;
  std::vector<int32_t> rows;
  for (const PixelRect& r : rects) {
    const PixelRect part = r.Intersected(area);
    if (part.Empty()) continue;
    inside.push_back(part);
    rows.push_back(part.Top);
    rows.push_back(part.Bottom);
  }
  std::vector<PixelRect> out;
  if (inside.empty()) return out;
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<std::pair<int32_t, int32_t>> runs;
  std::vector<std::pair<int32_t, int32_t>> above;
  std::size_t aboveFirst = 0;
  int32_t aboveBottom = 0;
  for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
    const int32_t top = rows[k];
    const int32_t bottom = rows[k + 1];
    runs.clear();
    for (const PixelRect& r : inside) {
      if (r.Top <= top && r.Bottom >= bottom) runs.emplace_back(r.Left, r.Right);
    }
    std::sort(runs.begin(), runs.end());
    std::size_t merged = 0;
    for (std::size_t j = 0; j < runs.size(); ++j) {
      if (merged > 0 && runs[j].first <= runs[merged - 1].second) {
        runs[merged - 1].second = std::max(runs[merged - 1].second, runs[j].second);
      } else {
        runs[merged++] = runs[j];
      }
    }
    runs.resize(merged);
    if (!runs.empty() && runs == above && aboveBottom == top) {
      // The same columns as the rows above: their rectangles grow down.
      for (std::size_t j = 0; j < runs.size(); ++j) out[aboveFirst + j].Bottom = bottom;
    } else {
      aboveFirst = out.size();
      for (const auto& [left, right] : runs) out.push_back({left, top, right, bottom});
    }
    above = runs;
    aboveBottom = bottom;
  }
  return out;
}

void RepaintInBands(CanvasState& canvas, const LayoutDocument& doc, const EditorSettings& settings) {
  Surface& surface = *canvas.Canvas;
  const PixelRect whole{0, 0, surface.Width(), surface.Height()};
  const Surface* grid = GridImage(canvas, settings);

  // Drawing since the last repaint: rubber bands on the canvas, a grid image rebuilt.
  const PixelRect foreign = surface.TakeDrawnBounds();
  bool gridChanged = false;
  for (Surface* image : {canvas.MarksImage.get(), canvas.LinesImage.get()}) {
    if (image != nullptr && !image->TakeDrawnBounds().Empty()) gridChanged = true;
  }

  const SurfaceState start = surface.State();
  const auto count = static_cast<std::size_t>(std::max(LastPaintedItem(doc), 0));
  PaintRecord next;
  next.Valid = true;
  next.Canvas = &surface;
  next.Grid = grid;
  next.Settings = settings;
  next.EndPointsIncluded = start.EndPointsIncluded;
  next.PicturesEmptied = canvas.Images.Emptied;
  next.Pictures = PicturesOf(canvas.Images);
  next.Items.assign(doc.Items.begin() + 1, doc.Items.begin() + 1 + static_cast<std::ptrdiff_t>(count));
  next.ItemStates.resize(count);
  next.ItemBounds.resize(count);

  const PaintRecord& before = canvas.LastPaint;
  bool everything = !before.Valid || before.Canvas != &surface || before.Grid != grid || gridChanged ||
                    before.EndPointsIncluded != next.EndPointsIncluded ||
                    before.PicturesEmptied != next.PicturesEmptied || before.Pictures != next.Pictures ||
                    !(before.Settings == settings);
  std::vector<RulerLabel> labels;
  std::vector<Piece> labelPieces;
  std::vector<PixelRect> region;
  SurfaceState end;
  if (!everything) {
    // A dry run with nothing to draw on learns where each piece draws and the state it starts from.
    // What started from the same state as in the last repaint (the labels, an unchanged item) ends
    // in the same state and draws in the same place, as recorded then.
    surface.SetClip({});
    bool same = SameState(before.Start, start);
    if (settings.ShowRuler != 0) {
      labels = RulerLabels(settings);
      labelPieces.reserve(labels.size());
      if (same && before.LabelStates.size() == labels.size()) {
        for (std::size_t k = 0; k < labels.size(); ++k)
          labelPieces.push_back({before.LabelStates[k], before.LabelBounds[k]});
      } else {
        same = false;
        SetRulerStyle(surface, settings);
        for (const RulerLabel& label : labels) {
          Piece piece{surface.State(), {}};
          DrawRulerLabel(surface, label);
          piece.Bounds = surface.TakeDrawnBounds();
          labelPieces.push_back(piece);
        }
      }
    }
    if (same) {
      surface.SetState(before.ItemsStart);
    } else {
      SetItemPen(surface);
    }
    next.ItemsStart = surface.State();
    for (std::size_t k = 0; k < count; ++k) {
      next.ItemStates[k] = surface.State();
      if (k < before.Items.size() && before.Items[k] == next.Items[k] &&
          SameState(before.ItemStates[k], next.ItemStates[k])) {
        next.ItemBounds[k] = before.ItemBounds[k];
        surface.SetState(k + 1 < before.Items.size() ? before.ItemStates[k + 1] : before.End);
        continue;
      }
      DrawItem(surface, next.Items[k], settings, canvas.Images);
      next.ItemBounds[k] = surface.TakeDrawnBounds();
    }
    end = surface.State();

    // Where the pixels may differ from what is on the canvas: where changed items drew before and
    // draw now. An unchanged item draws the same pixels in the same order at every pixel outside them.
    int64_t area = Area(foreign);
    if (!foreign.Empty()) region.push_back(foreign);
    const std::size_t pieces = std::max(before.Items.size(), count);
    for (std::size_t k = 0; k < pieces && !everything; ++k) {
      const bool had = k < before.Items.size();
      const bool has = k < count;
      if (had && has && before.Items[k] == next.Items[k] && SameReading(before.ItemStates[k], next.ItemStates[k])) {
        continue;
      }
      const PixelRect none;
      for (const PixelRect& bounds : {had ? before.ItemBounds[k] : none, has ? next.ItemBounds[k] : none}) {
        if (bounds.Empty()) continue;
        region.push_back(bounds);
        area += Area(bounds);
      }
      everything = area * 100 > Area(whole) * kMostChangedPercent;
    }
  }

  if (everything) {
    // One pass over the whole surface, as the plain repaint, noting where each item draws.
    surface.ClearClip();
    surface.SetState(start);
    PaintBackground(surface, grid, settings);
    if (settings.ShowRuler != 0) DrawRuler(surface, settings);
    SetItemPen(surface);
    (void)surface.TakeDrawnBounds();
    next.ItemsStart = surface.State();
    for (std::size_t k = 0; k < count; ++k) {
      next.ItemStates[k] = surface.State();
      DrawItem(surface, next.Items[k], settings, canvas.Images);
      next.ItemBounds[k] = surface.TakeDrawnBounds();
    }
    end = surface.State();
  } else {
    std::vector<PixelRect> clip;
    for (int32_t top = 0; top < whole.Bottom; top += kRepaintBandRows) {
      clip = DisjointRects(region, {0, top, whole.Right, std::min(top + kRepaintBandRows, whole.Bottom)});
      if (clip.empty()) continue;
      PixelRect clipBox;
      for (const PixelRect& r : clip) clipBox = clipBox.United(r);
      surface.SetClip(clip);
      surface.SetState(start);
      PaintBackground(surface, grid, settings);
      for (std::size_t k = 0; k < labels.size(); ++k) {
        if (!Touches(labelPieces[k].Bounds, clip, clipBox)) continue;
        surface.SetState(labelPieces[k].State);
        DrawRulerLabel(surface, labels[k]);
      }
      for (std::size_t k = 0; k < count; ++k) {
        if (!Touches(next.ItemBounds[k], clip, clipBox)) continue;
        surface.SetState(next.ItemStates[k]);
        DrawItem(surface, next.Items[k], settings, canvas.Images);
      }
    }
  }
  surface.ClearClip();
  surface.SetState(end);
  (void)surface.TakeDrawnBounds();
  next.Start = start;
  next.End = end;
  for (const Piece& piece : labelPieces) {
    next.LabelStates.push_back(piece.State);
    next.LabelBounds.push_back(piece.Bounds);
  }
  canvas.LastPaint = std::move(next);
}

}  // namespace editor
