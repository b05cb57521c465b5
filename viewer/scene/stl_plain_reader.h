#pragma once
// The STL formats read plainly: one thread, the text's steps in order, every facet appended as it is
// read. The fast readers (stl_reader.h) give the same meshes and summaries, which a test checks on
// every test file and the fuzz corpora; this is what they are measured against.

#include <string_view>

#include "common/result.h"
#include "viewer/scene/mesh.h"
#include "viewer/scene/stl_reader.h"

namespace viewer {

// As ParseSTLA and ParseSTLB.
common::Result<StlSummary> ReadPlainSTLA(std::string_view text, Mesh& mesh);
common::Result<StlSummary> ReadPlainSTLB(std::string_view bytes, Mesh& mesh);

}  // namespace viewer
