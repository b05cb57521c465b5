/*
 * Shows one category's pictures as a single tall surface that scrolls behind a viewport, and turns
 * clicks and drags on it into surface points and entry numbers. DisplayImages stores the layout
 * and a pointer to the library; painting and dragging then get their thumbnails from ThumbnailOf,
 * which builds each one on first need. The screen and RenderSurface share PaintSurface, which
 * works in surface pixels. A drag carries the process id and entry number as MIME data, and an
 * event filter on the receiving widget decodes them and calls its callback. The remaining code
 * runs the search field, fills the category box and reads the starter library from the resources.
 */
#include "editor/shell/qt/library_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>

#include "common/qt/fonts.h"
#include "common/qt/ui_translations.h"
#include "editor/shell/qt/qt_picture_loader.h"

namespace editor {
namespace {

// Finished thumbnails kept for repaints and scrolling back: a few screenfuls of the tallest panel.
constexpr std::size_t kThumbnailsKept = 64;
// One notch of a mouse wheel turns by this much (Qt's angle units).
constexpr int kWheelNotch = 120;

constexpr char kLibraryEntryMime[] = "application/x-roomvale-library-entry";

// The category box's list drops down below the box instead of opening over it.
class ListBelowStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // Zero makes QComboBox open a plain drop-down list; with a non-zero hint it opens like a menu,
    // with the current entry over the box.
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// Accepts drags that carry a library entry of this process and reports their drops.
class LibraryDropFilter : public QObject {
 public:
  // The target is also the filter's parent, so the filter is deleted together with the widget it
  // watches.
  LibraryDropFilter(QWidget& target, std::function<void(int32_t, CanvasPoint, bool)> onDrop)
      : QObject(&target), onDrop_(std::move(onDrop)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // The enter and move events both derive from QDropEvent, so one cast serves both cases.
        auto* drag = static_cast<QDropEvent*>(event);
        if (LibraryEntryOfMimeData(drag->mimeData()) > 0) {
          drag->setDropAction(Qt::CopyAction);
          drag->accept();
          return true;
        }
        // A drag without one of our entries goes on to the target's own handling.
        break;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const int32_t entry = LibraryEntryOfMimeData(drop->mimeData());
        if (entry <= 0) break;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        const QPoint p = drop->position().toPoint();
        onDrop_(entry, CanvasPoint{p.x(), p.y()}, (drop->modifiers() & Qt::ControlModifier) != 0);
        return true;
      }
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(int32_t, CanvasPoint, bool)> onDrop_;
};

}  // namespace

LibraryPanel::LibraryPanel(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("control501"));
  setAccessibleName(tr("Library pictures"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFrameStyle(QFrame::NoFrame);
  viewport()->setAutoFillBackground(false);
  // The bar's wheel events pass through eventFilter, so turning over the bar scrolls by the same
  // steps as over the pictures.
  verticalScrollBar()->installEventFilter(this);
  // Until the first DisplayImages the surface is an empty 80 x 2000 face.
  layout_.Width = 80;
  layout_.Height = 2000;
  UpdateScrollRange();
}

int32_t LibraryPanel::ScrollY() const { return verticalScrollBar()->value(); }

void LibraryPanel::DisplayImages(const ImageLibrary& library, const std::string& category, const std::string& search,
                                 const std::filesystem::path& programFolder, int32_t units) {
  // Another category or search text opens at the start of its list; a repaint of the same (a reload
  // of the catalogue) keeps the place.
  const bool sameList = library_ != nullptr && category == shownCategory_ && search == shownSearch_;
  // sameList has to be worked out before these assignments, which overwrite the values it
  // compares.
  library_ = &library;
  programFolder_ = programFolder;
  shownCategory_ = category;
  shownSearch_ = search;
  // The qualified name picks the free function; a plain DisplayImages would find this method
  // instead.
  layout_ = editor::DisplayImages(library, category, search, height());
  layout_.Units = units;
  thumbnails_.clear();  // pictures are read afresh for each new display
  // Setting the range also clamps a kept scroll position, so a reload that shortens the list
  // cannot leave the view beyond its end.
  UpdateScrollRange();
  if (!sameList) verticalScrollBar()->setValue(0);
  viewport()->update();
}

void LibraryPanel::UpdateScrollRange() {
  QScrollBar* bar = verticalScrollBar();
  const int visible = viewport()->height();
  // A surface 600 high in a viewport of 480 scrolls from 0 to 120. A surface that fits gives the
  // range 0 to 0, and the bar is then hidden.
  bar->setRange(0, std::max(0, layout_.Height - visible));
  bar->setPageStep(std::max(1, visible));
  bar->setSingleStep(kLibrarySlotHeight);
}

// Needs a library to have been displayed, and member is an index into the layout's members. The
// reference points into thumbnails_, so it holds only until the next call, which may reorder or
// drop entries.
const LibraryPanel::Thumbnail& LibraryPanel::ThumbnailOf(std::size_t member) {
  auto found =
      std::find_if(thumbnails_.begin(), thumbnails_.end(), [&](const Thumbnail& t) { return t.Member == member; });
  if (found != thumbnails_.end()) {
    // Moves the hit to the front and the ones before it back by one: A B C with a hit on C becomes
    // C A B.
    std::rotate(thumbnails_.begin(), found, found + 1);  // most recently used first
    return thumbnails_.front();
  }
  Thumbnail thumbnail;
  thumbnail.Member = member;
  QImage picture;
  // LibrarySlotAt gets the picture's size through this callback, which keeps the decoded image in
  // picture so that the scaling below need not read the file again. An unreadable file reports no
  // size.
  auto pictureSize = [&](const std::filesystem::path& file) -> std::optional<PictureSize> {
    picture = ReadPictureFile(file);
    if (picture.isNull()) return std::nullopt;
    return PictureSize{picture.width(), picture.height()};
  };
  thumbnail.Slot = LibrarySlotAt(*library_, layout_, member, programFolder_, pictureSize);
  // The slot already holds the fitted size, so the image is scaled to exactly that. Without a
  // readable picture the thumbnail stays null and is cached all the same, so that repaints do not
  // try the file again.
  if (thumbnail.Slot.HasPicture && thumbnail.Slot.Width > 0 && thumbnail.Slot.Height > 0 && !picture.isNull())
    thumbnail.Picture =
        picture.scaled(thumbnail.Slot.Width, thumbnail.Slot.Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The least recently used thumbnail is at the back. Dropping it before the insertion keeps the
  // list at 64 or fewer.
  if (thumbnails_.size() >= kThumbnailsKept) thumbnails_.pop_back();
  thumbnails_.insert(thumbnails_.begin(), std::move(thumbnail));
  return thumbnails_.front();
}

void LibraryPanel::PaintSurface(QPainter& painter, const QRect& rect) {
  // The viewport does not fill its own background, so the whole rect is cleared here before
  // anything is drawn.
  painter.fillRect(rect, palette().color(QPalette::Window));
  if (library_ == nullptr) return;
  painter.setFont(common::TahomaFont());
  painter.setPen(Qt::black);
  const int lineHeight = painter.fontMetrics().height();
  // A slot's texts reach below its 120 pixels by at most a line: the slot above the rect is drawn too.
  const auto [first, last] =
      LibrarySlotsInView(layout_, rect.top() - kLibrarySlotHeight, rect.height() + kLibrarySlotHeight);
  for (std::size_t k = first; k < last; ++k) {
    const Thumbnail& t = ThumbnailOf(k);
    if (!t.Picture.isNull()) painter.drawImage(QPoint(t.Slot.X, t.Slot.Y), t.Picture);
    // The texts are centred on the layout's width, not the viewport's, so they stay under the
    // pictures when the layout is narrowed.
    painter.drawText(QRect(0, t.Slot.LabelY, layout_.Width, lineHeight), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(t.Slot.Label));
    painter.drawText(QRect(0, t.Slot.SizeY, layout_.Width, lineHeight), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(t.Slot.SizeText));
  }
}

// The new image's pixels are undefined until PaintSurface fills the rect. The translation puts the
// rect's top-left corner at the image's origin: for a rect starting at y = 120, surface row 120
// becomes image row 0.
QImage LibraryPanel::RenderSurface(const QRect& rect) {
  QImage image(rect.size(), QImage::Format_RGB32);
  QPainter painter(&image);
  painter.translate(-rect.topLeft());
  PaintSurface(painter, rect);
  return image;
}

void LibraryPanel::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const int scroll = ScrollY();
  // The painter moves up by the scroll position and the exposed rect moves down by it, so both are
  // in surface pixels. At scroll 120, viewport rows 0 to 299 show surface rows 120 to 419.
  painter.translate(0, -scroll);
  PaintSurface(painter, event->rect().translated(0, scroll));
}

void LibraryPanel::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A resize changes only how far the surface scrolls; the layout keeps the size chosen by the
  // last DisplayImages.
  UpdateScrollRange();
}

void LibraryPanel::wheelEvent(QWheelEvent* event) {
  // One notch moves one slot; a touchpad's pixel steps move as many pixels.
  int pixels = 0;
  if (!event->pixelDelta().isNull()) {
    pixels = -event->pixelDelta().y();
  } else {
    // Small turns add up here. Two turns of -60 give first a rest of -60 and no notch, then -120,
    // which is one notch: the rest returns to 0 and the view moves down 120 pixels. The division
    // truncates towards zero, so the rest keeps its sign and turning back cancels it.
    wheelRest_ += event->angleDelta().y();
    const int notches = wheelRest_ / kWheelNotch;
    wheelRest_ -= notches * kWheelNotch;
    pixels = -notches * kLibrarySlotHeight;
  }
  // The scroll bar clamps the value to its range, so no check is needed at either end.
  verticalScrollBar()->setValue(ScrollY() + pixels);
  event->accept();
}

bool LibraryPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == verticalScrollBar() && event->type() == QEvent::Wheel) {
    wheelEvent(static_cast<QWheelEvent*>(event));
    // Returning true keeps the bar from scrolling a second time for the same event.
    return true;
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

void LibraryPanel::mousePressEvent(QMouseEvent* event) {
  // A press of another button also cancels a drag that was waiting to start.
  pressed_ = event->button() == Qt::LeftButton;
  pressPoint_ = event->position().toPoint();
  QAbstractScrollArea::mousePressEvent(event);
}

void LibraryPanel::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ && (event->buttons() & Qt::LeftButton) != 0 &&
      (event->position().toPoint() - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
    // Cleared before the drag starts, so one press starts at most one drag.
    pressed_ = false;
    // The piece is taken from where the button went down, not from where the pointer is now. A
    // press at y = 10 with scroll 120 gives 130, and 130 / 120 is member 1. The space below the
    // last member starts no drag.
    const int64_t y = int64_t{pressPoint_.y()} + ScrollY();
    if (y >= 0 && library_ != nullptr && static_cast<uint64_t>(y / kLibrarySlotHeight) < layout_.Members.size())
      StartDrag(static_cast<std::size_t>(y / kLibrarySlotHeight));
  }
  QAbstractScrollArea::mouseMoveEvent(event);
}

void LibraryPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double-click must not turn into a drag when the pointer moves.
  pressed_ = false;
  // The viewport's client point plus the scroll position is the surface point.
  const QPoint client = event->position().toPoint();
  emit surfaceDoubleClicked(client.x() + horizontalScrollBar()->value(), client.y() + ScrollY());
  event->accept();
}

void LibraryPanel::StartDrag(std::size_t member) {
  const Thumbnail& thumbnail = ThumbnailOf(member);
  auto* drag = new QDrag(this);
  drag->setMimeData(LibraryEntryMimeData(thumbnail.Slot.Entry));
  // The picture hangs from the pointer by its top-left corner, where the piece's corner will land.
  if (!thumbnail.Picture.isNull()) {
    drag->setPixmap(QPixmap::fromImage(thumbnail.Picture));
    drag->setHotSpot(QPoint(0, 0));
  }
  // exec runs its own event loop, in which a repaint may reorder the thumbnails. The entry and the
  // picture are therefore handed to the drag before it, and the reference is not used afterwards.
  drag->exec(Qt::CopyAction);
}

LibrarySearchField::LibrarySearchField(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("librarySearch"));
  setAccessibleName(tr("Search library descriptions"));
  setPlaceholderText(tr("Search"));
  // An explicit hide keeps the field hidden when its parent window is shown.
  hide();
  // textChanged also fires for changes made by code, so the clear() in Close reports an empty
  // search to whoever filters the panel.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { emit searchChanged(text); });
}

void LibrarySearchField::Open() {
  open_ = true;
  show();
  raise();
  setFocus(Qt::ShortcutFocusReason);
  selectAll();
}

void LibrarySearchField::Close() {
  // Reset before clear(), so that a receiver of the resulting searchChanged already finds IsOpen
  // false. Hiding a focused field can lead back here through focusOutEvent; the second run changes
  // nothing.
  open_ = false;
  clear();
  hide();
}

// open_ outlasts a hidden column, so a field that holds a text comes back with it when the column
// is shown again.
void LibrarySearchField::SetColumnVisible(bool visible) { setVisible(visible && open_); }

void LibrarySearchField::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Close();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void LibrarySearchField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Left empty it gives the label its place back; with a text it stays to show what is filtered.
  if (text().isEmpty() && event->reason() != Qt::PopupFocusReason) Close();
}

QMimeData* LibraryEntryMimeData(int32_t entry) {
  auto* data = new QMimeData;
  // Process 4321 dragging entry 7 carries the text "4321 7".
  data->setData(QString::fromLatin1(kLibraryEntryMime),
                QByteArray::number(QCoreApplication::applicationPid()) + ' ' + QByteArray::number(entry));
  return data;
}

int32_t LibraryEntryOfMimeData(const QMimeData* data) {
  if (data == nullptr) return 0;
  // A missing format gives empty data, which splits into a single field and is turned away by the
  // count below.
  const QList<QByteArray> fields = data->data(QString::fromLatin1(kLibraryEntryMime)).split(' ');
  if (fields.size() != 2) return 0;
  bool pidOk = false, entryOk = false;
  const qint64 pid = fields[0].toLongLong(&pidOk);
  const int entry = fields[1].toInt(&entryOk);
  // Valid entry numbers start at 1, which leaves 0 free to mean none. A number too large for an
  // int fails the conversion and gives 0 as well.
  if (!pidOk || !entryOk || pid != QCoreApplication::applicationPid() || entry <= 0) return 0;
  return entry;
}

void AcceptLibraryDrops(QWidget& target, std::function<void(int32_t, CanvasPoint, bool)> onDrop) {
  // Qt sends drag events only to widgets that accept drops; without this the filter would see
  // none.
  target.setAcceptDrops(true);
  target.installEventFilter(new LibraryDropFilter(target, std::move(onDrop)));
}

void OpenListBelow(QComboBox& combo) {
  auto* style = new ListBelowStyle;
  // setStyle does not take ownership, so the box is made the parent and deletes the style with
  // itself.
  style->setParent(&combo);
  combo.setStyle(style);
}

void FillCategoryBox(QComboBox& combo, const CategoryBox& box) {
  // Clearing, adding the first item and selecting would each emit a change of the current index;
  // the blocker holds them back until the function returns.
  const QSignalBlocker blocker(combo);
  combo.clear();
  // The box's own first entry, "All", is shown in the user's language; the categories are the
  // catalogue's, as written.
  for (const std::string& item : box.Items)
    combo.addItem(combo.count() == 0 && item == kAllCategories ? common::UiTr(item) : QString::fromStdString(item));
  combo.setCurrentIndex(box.Selected);
}

StarterLibrary StarterLibraryFromResources() {
  StarterLibrary starter;
  QFile catalogue(QStringLiteral(":/starter-library/library.txt"));
  // When the resource cannot be opened the catalogue stays empty, which
  // InstallStarterLibraryAtStart takes as nothing to install.
  if (catalogue.open(QIODevice::ReadOnly)) starter.Catalogue = catalogue.readAll().toStdString();
  QDirIterator pictures(QStringLiteral(":/starter-library/images"), QDir::Files);
  while (pictures.hasNext()) {
    QFile file(pictures.next());
    // A QFile's fileName is its whole path, so only the part after the last slash is kept as the
    // picture's name: ":/starter-library/images/a.png" becomes "a.png".
    if (file.open(QIODevice::ReadOnly))
      starter.Pictures.emplace_back(file.fileName().section('/', -1).toStdString(), file.readAll().toStdString());
  }
  return starter;
}

common::Status InstallStarterLibraryAtStart(const std::filesystem::path& programFolder) {
  StarterLibrary starter = StarterLibraryFromResources();
  if (starter.Catalogue.empty()) return {};  // a build without the starter library
  return InstallStarterLibrary(programFolder, starter);
}

}  // namespace editor
