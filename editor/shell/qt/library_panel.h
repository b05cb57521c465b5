#pragma once
// The library panel: the pictures of the chosen category one below the other in 120-pixel slots,
// each with its name and size, in a scrolling window; a double-click reports the surface point, and a
// picture dragged out of it can be dropped on the canvas. Only the slots in view are painted, from a
// small cache of finished thumbnails, so a catalogue of any length costs a few bytes per entry.
// Also the category box's filling and the starter library kept in the program's resources.

#include <QAbstractScrollArea>
#include <QImage>
#include <QLineEdit>
#include <QPoint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/document/canvas_point.h"
#include "editor/features/image_library.h"
#include "editor/features/starter_library.h"

class QComboBox;
class QMimeData;

namespace editor {

class LibraryPanel : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit LibraryPanel(QWidget* parent = nullptr);

  // DisplayImages: lays out the members of category that match search for the panel's current
  // height and shows them from the top. The library is read while painting, so it must stay in place
  // until the next DisplayImages.
  // The size captions are in units (the setting Units).
  void DisplayImages(const ImageLibrary& library, const std::string& category, const std::string& search,
                     const std::filesystem::path& programFolder, int32_t units = 0);

  const LibraryPanelLayout& Layout() const { return layout_; }
  // The vertical scroll position in surface pixels.
  int32_t ScrollY() const;
  // The part of the surface at rect (surface pixels) as the panel paints it.
  QImage RenderSurface(const QRect& rect);

 signals:
  // A double-click at (x, y) of the surface (the panel's client point plus its scroll position).
  void surfaceDoubleClicked(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Thumbnail {
    std::size_t Member = 0;
    LibrarySlot Slot;
    QImage Picture;  // scaled to the slot's picture size; null without a picture
  };
  const Thumbnail& ThumbnailOf(std::size_t member);
  void PaintSurface(QPainter& painter, const QRect& rect);
  void UpdateScrollRange();
  void StartDrag(std::size_t member);

  const ImageLibrary* library_ = nullptr;
  std::filesystem::path programFolder_;
  std::string shownCategory_, shownSearch_;
  LibraryPanelLayout layout_;
  std::vector<Thumbnail> thumbnails_;  // most recently used first, at most a screenful or two
  int wheelRest_ = 0;                  // wheel turn below one notch, kept for the next event
  QPoint pressPoint_;
  bool pressed_ = false;
};

// The library's search field. Opened over the "Library" label by its command, it narrows the panel to
// the pieces whose descriptions hold the words typed (MatchesLibrarySearch); Escape clears and closes
// it, and it closes by itself when it loses the focus empty.
class LibrarySearchField : public QLineEdit {
  Q_OBJECT
 public:
  explicit LibrarySearchField(QWidget* parent = nullptr);
  // Shows it with the focus and its text selected.
  void Open();
  // Empties and hides it.
  void Close();
  bool IsOpen() const { return open_; }
  // Shown while open and the library column is.
  void SetColumnVisible(bool visible);

 signals:
  void searchChanged(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool open_ = false;
};

// The drag of a library picture: its entry number, tied to this process so that a drop from another
// editor (whose catalogue may differ) is not taken for one of ours.
QMimeData* LibraryEntryMimeData(int32_t entry);
// The entry number a drag carries, or 0 when it carries none of ours.
int32_t LibraryEntryOfMimeData(const QMimeData* data);

// Makes target accept library pictures dragged from the panel: a drop calls onDrop with the entry,
// the drop point in target's pixels and whether Ctrl is held.
void AcceptLibraryDrops(QWidget& target, std::function<void(int32_t entry, CanvasPoint point, bool ctrl)> onDrop);

// Makes the category box open its list below itself (not with the current entry under the pointer,
// where the next click easily picks a neighbour).
void OpenListBelow(QComboBox& combo);

// Refills the category box with the box's entries and selection, without reporting a change.
void FillCategoryBox(QComboBox& combo, const CategoryBox& box);

// The starter library kept in the program's resources (":/starter-library").
StarterLibrary StarterLibraryFromResources();

// At start: a program folder without "files/library.txt" receives the starter library; an existing
// catalogue is never overwritten. Fails with the reason when a file cannot be written.
common::Status InstallStarterLibraryAtStart(const std::filesystem::path& programFolder);

}  // namespace editor
