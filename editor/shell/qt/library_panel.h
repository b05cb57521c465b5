#pragma once
// The library panel: the pictures of the chosen category one below the other in 120-pixel slots,
// each with its name and size, in a scrolling window; a double-click reports the surface point.
// Also the category box's filling and the starter library kept in the program's resources.

#include <QImage>
#include <QScrollArea>
#include <filesystem>
#include <string>

#include "editor/features/image_library.h"
#include "editor/features/starter_library.h"

class QComboBox;

namespace editor {

class LibraryPanel : public QScrollArea {
  Q_OBJECT
 public:
  explicit LibraryPanel(QWidget* parent = nullptr);

  // DisplayImages: paints the members of category for the panel's current height and shows them.
  void DisplayImages(const ImageLibrary& library, const std::string& category,
                     const std::filesystem::path& programFolder);

  // The surface as last painted and its layout.
  const QImage& Surface() const { return surface_; }
  const LibraryPanelLayout& Layout() const { return layout_; }
  // The vertical scroll position in surface pixels.
  int32_t ScrollY() const;

 signals:
  // A double-click at (x, y) of the surface (the panel's client point plus its scroll position).
  void surfaceDoubleClicked(int x, int y);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QImage surface_;
  LibraryPanelLayout layout_;
};

// Refills the category box with the box's entries and selection, without reporting a change.
void FillCategoryBox(QComboBox& combo, const CategoryBox& box);

// The starter library kept in the program's resources (":/starter-library").
StarterLibrary StarterLibraryFromResources();

// At start: a program folder without "files/library.txt" receives the starter library; an existing
// catalogue is never overwritten. Returns false with a reason when a file cannot be written.
bool InstallStarterLibraryAtStart(const std::filesystem::path& programFolder, std::string& error);

}  // namespace editor
