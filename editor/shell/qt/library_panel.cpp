#include "editor/shell/qt/library_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include "editor/shell/qt/qt_picture_loader.h"

namespace editor {
namespace {

std::optional<PictureSize> ReadPictureSize(const std::filesystem::path& file) {
  const QSize size = ReadPictureFileSize(file);
  if (!size.isValid() || size.isEmpty()) return std::nullopt;
  return PictureSize{size.width(), size.height()};
}

}  // namespace

LibraryPanel::LibraryPanel(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("control501"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFrameStyle(QFrame::NoFrame);
  setWidgetResizable(false);
  auto* view = new QLabel;
  view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Until the first DisplayImages the surface is an empty 80 x 2000 face.
  surface_ = QImage(80, 2000, QImage::Format_RGB32);
  surface_.fill(palette().color(QPalette::Window));
  view->setPixmap(QPixmap::fromImage(surface_));
  view->resize(surface_.size());
  setWidget(view);
  viewport()->installEventFilter(this);
  view->installEventFilter(this);
}

int32_t LibraryPanel::ScrollY() const { return verticalScrollBar()->value(); }

void LibraryPanel::DisplayImages(const ImageLibrary& library, const std::string& category,
                                 const std::filesystem::path& programFolder) {
  layout_ = editor::DisplayImages(library, category, height(), programFolder, ReadPictureSize);
  surface_ = QImage(layout_.Width, qMax(1, layout_.Height), QImage::Format_RGB32);
  surface_.fill(palette().color(QPalette::Window));
  QPainter painter(&surface_);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setFont(QFont(QStringLiteral("Tahoma"), 10));
  painter.setPen(Qt::black);
  const int lineHeight = painter.fontMetrics().height();
  for (const LibrarySlot& slot : layout_.Slots) {
    if (slot.HasPicture && slot.Width > 0 && slot.Height > 0) {
      // Loaded afresh for each repaint and released at once: the panel keeps only its surface.
      const QImage picture = ReadPictureFile(slot.Picture);
      if (!picture.isNull()) painter.drawImage(QRect(slot.X, slot.Y, slot.Width, slot.Height), picture);
    }
    painter.drawText(QRect(0, slot.LabelY, layout_.Width, lineHeight), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(slot.Label));
    painter.drawText(QRect(0, slot.SizeY, layout_.Width, lineHeight), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(slot.SizeText));
  }
  painter.end();
  auto* view = static_cast<QLabel*>(widget());
  view->setPixmap(QPixmap::fromImage(surface_));
  view->resize(surface_.size());
}

bool LibraryPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && (watched == viewport() || watched == widget())) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The viewport's client point plus the scroll position is the surface point.
    const QPoint client = static_cast<QWidget*>(watched)->mapTo(viewport(), mouse->position().toPoint());
    emit surfaceDoubleClicked(client.x() + horizontalScrollBar()->value(), client.y() + ScrollY());
    return true;
  }
  return QScrollArea::eventFilter(watched, event);
}

void FillCategoryBox(QComboBox& combo, const CategoryBox& box) {
  const QSignalBlocker blocker(combo);
  combo.clear();
  for (const std::string& item : box.Items) combo.addItem(QString::fromStdString(item));
  combo.setCurrentIndex(box.Selected);
}

StarterLibrary StarterLibraryFromResources() {
  StarterLibrary starter;
  QFile catalogue(QStringLiteral(":/starter-library/library.txt"));
  if (catalogue.open(QIODevice::ReadOnly)) starter.Catalogue = catalogue.readAll().toStdString();
  QDirIterator pictures(QStringLiteral(":/starter-library/images"), QDir::Files);
  while (pictures.hasNext()) {
    QFile file(pictures.next());
    if (file.open(QIODevice::ReadOnly))
      starter.Pictures.emplace_back(file.fileName().section('/', -1).toStdString(), file.readAll().toStdString());
  }
  return starter;
}

bool InstallStarterLibraryAtStart(const std::filesystem::path& programFolder, std::string& error) {
  StarterLibrary starter = StarterLibraryFromResources();
  if (starter.Catalogue.empty()) return true;  // a build without the starter library
  return InstallStarterLibrary(programFolder, starter, error);
}

}  // namespace editor
