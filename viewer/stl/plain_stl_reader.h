#pragma once
// The STL formats read plainly: one thread, the format's steps in order, every facet appended as it
// is read. The fast readers (stl_reader.h) give the same meshes and summaries, which a test checks on
// every test file and the fuzz corpora, and the fuzz targets on every input; this is what they are
// measured against.

#include <string>
#include <string_view>

#include "common/result.h"
#include "viewer/scene/mesh.h"
#include "viewer/stl/stl_reader.h"

namespace viewer {

// As ParseSTLA and ParseSTLB.
common::Result<StlSummary> ReadPlainSTLA(std::string_view text, Mesh& mesh);
common::Result<StlSummary> ReadPlainSTLB(std::string_view bytes, Mesh& mesh);

// Where two meshes differ: "" when every field of every record (floats by their bits, so NaN and -0
// count), the bounds, the depth range and the counts are the same, else the first difference
// ("point 7", "bounds").
std::string MeshDifference(const Mesh& a, const Mesh& b);

}  // namespace viewer
