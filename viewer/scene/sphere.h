#pragma once
// The generated sphere shown under the name "<sphere>": radius 100, 20 rings of 20 points between two
// poles (402 points, 800 triangles), wound so the outside faces the viewer.

#include "viewer/scene/mesh.h"

namespace viewer {

// Replaces the mesh by the sphere with its colours and bounds; BlocksExt is left as it was.
void CreateSphere(Mesh& mesh);

}  // namespace viewer
