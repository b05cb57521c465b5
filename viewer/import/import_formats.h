#pragma once
// The formats the import module reads, by file extension (this folder's own).

#include <string>

namespace viewer {

struct ImportFormat {
  const char* Extension;  // ".obj"
  const char* Name;       // "OBJ"
};

// The format a file name's extension (compared without regard to case) stands for, or nullptr.
const ImportFormat* ImportFormatOf(const std::string& fileName);

}  // namespace viewer
