#pragma once
// Which layout each editor running on one program folder has open, so that Save As onto a file that
// another editor has open asks first. Every running editor keeps a record "tempfiles/open/<process
// id>.txt" holding the full path of its layout, and holds a lock on it while it runs. The system drops
// the lock when the process ends, however it ends: a record whose lock can be taken belongs to no
// running editor and is removed when it is met.

#include <filesystem>
#include <string>
#include <utility>

namespace editor {

inline constexpr const char* kOpenLayoutsFolder = "tempfiles/open";

// This editor's record; closing it (destruction) drops the lock and removes the record.
class OpenLayoutRecord {
 public:
  OpenLayoutRecord() = default;
  OpenLayoutRecord(const OpenLayoutRecord&) = delete;
  OpenLayoutRecord& operator=(const OpenLayoutRecord&) = delete;
  OpenLayoutRecord(OpenLayoutRecord&& other) noexcept { *this = std::move(other); }
  OpenLayoutRecord& operator=(OpenLayoutRecord&& other) noexcept {
    if (this != &other) {
      Drop();
      handle_ = std::exchange(other.handle_, -1);
      file_ = std::move(other.file_);
      recorded_ = std::move(other.recorded_);
    }
    return *this;
  }
  ~OpenLayoutRecord() { Drop(); }

  // Records fileName as the layout this editor has open, making and locking the record at the first
  // call. Failures are quiet: the record only lets other editors warn their users.
  void Record(const std::filesystem::path& programFolder, const std::string& fileName);
  // Removes the record (the editor closes).
  void Drop();

 private:
  int handle_ = -1;
  std::filesystem::path file_;
  std::string recorded_;
};

// Whether an editor running on programFolder other than this process has the file at layout open
// (the same file, whatever the path says: links and relative names are followed).
bool LayoutOpenInAnotherEditor(const std::filesystem::path& programFolder, const std::filesystem::path& layout);

}  // namespace editor
