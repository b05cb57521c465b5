#pragma once
// The points the measuring tool snaps to: the corners and edge midpoints of the items as they are
// painted.

#include <cstdint>
#include <optional>

#include "editor/document/canvas_point.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"

namespace editor {

// How near the pointer must come to an item point for the measuring tool to take it, pixels.
inline constexpr int32_t kMeasureSnapDistance = 5;

// The measuring tool's snap targets: the corners and edge midpoints of every live box and circle
// (of its turned outline when a box has a Theta) and the two ends and the middle of every line, in
// canvas pixels, rounded half to even. The nearest within `within` pixels of q (Euclidean), the top
// item winning a tie; nothing when none is that near.
std::optional<CanvasPoint> NearestItemPoint(const LayoutDocument& doc, const EditorSettings& settings, CanvasPoint q,
                                            int32_t within);

}  // namespace editor
