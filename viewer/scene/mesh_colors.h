#pragma once
// Colours, bounds and counts of a finished mesh, shared by the block builder, the STL readers and
// the sphere.

#include <cstdint>
#include <string>

#include "common/ui_port.h"
#include "viewer/scene/mesh.h"
#include "viewer/scene/scene_block.h"

namespace viewer {

// The mean z of three corners, summed in this order as 32-bit floats; the builders and the colouring
// use this one form so a triangle's depth does not depend on who computed it.
inline float MeanDepth(float a, float b, float c) { return (a + b + c) / 3.0f; }

// ModelBounds from the points' Orig (all 0 without points), then every point's GradientColor from
// its Orig z over the z range.
void SetPointColors(Mesh& mesh);

// Every triangle's BuildDepth (mean Pos z of its corners), the depth range (0 to 0 without
// triangles), then every triangle's GradientColor over that range.
void SetTriangleColors(Mesh& mesh);

// The number of distinct points: two points count once when every stored field is equal.
int64_t UniquePoints(const Mesh& mesh);

// The distinct points as the last build or load counted them, or UniquePoints when none is known.
int64_t KnownUniquePoints(const Mesh& mesh);

// "Unique Points:  U      Triangles:  T      BlocksExt:  E      Blocks:  B", shown after a scene and
// as the progress text during a build; in the port's language where one is given.
std::string SceneStatisticsText(int64_t uniquePoints, int64_t triangles, int64_t blocksExt, int64_t blocks,
                                common::UiPort* language = nullptr);
std::string SceneStatisticsText(const Mesh& mesh, const BlockList& blocks, common::UiPort* language = nullptr);

// "Unique Points:  U      Triangles:  T", shown after an STL file or the sphere.
std::string ShapeStatisticsText(int64_t uniquePoints, int64_t triangles, common::UiPort* language = nullptr);
std::string ShapeStatisticsText(const Mesh& mesh, common::UiPort* language = nullptr);

}  // namespace viewer
