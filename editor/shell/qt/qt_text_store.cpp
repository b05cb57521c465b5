#include "editor/shell/qt/qt_text_store.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <utility>

#include "common/qt/fonts.h"

namespace editor {
namespace {

QString FontFamily() {
  QStringList candidates;
  if (QCoreApplication::instance() != nullptr) {
    candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/tahoma.ttf");
  }
  candidates << QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
  for (const QString& file : candidates) {
    const int id = common::AddFontFile(file);
    if (id < 0) continue;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) return families.first();
  }
  return QStringLiteral("Tahoma");  // the system's own, or Qt's substitute for it
}

QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

const QFont& CanvasFont() {
  static const QFont font = [] {
    QFont f(FontFamily());
    f.setStyleHint(QFont::SansSerif);
    // 10 pt at the canvas's fixed 96 pixels per inch: the canvas is measured in pixels, not in the
    // screen's resolution.
    f.setPixelSize(13);
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    return f;
  }();
  return font;
}

QtTextStore::QtTextStore() : metrics_(CanvasFont()) {}

TextExtent QtTextStore::Measure(std::string_view utf8) const {
  return {metrics_.horizontalAdvance(ToQString(utf8)), metrics_.height()};
}

QtTextStore::KeptText& QtTextStore::Kept(std::string_view utf8) {
  // A description is measured and then written: the text asked for last is looked at first.
  if (last_ != nullptr && last_->first == utf8) return last_->second;
  auto found = texts_.find(utf8);
  if (found == texts_.end()) {
    if (texts_.size() >= kTextsKept) texts_.clear();
    found = texts_.emplace(std::string(utf8), KeptText{Measure(utf8), {}}).first;
  }
  last_ = &*found;
  return found->second;
}

TextExtent QtTextStore::Extent(std::string_view utf8) { return Kept(utf8).Extent; }

const QStaticText& QtTextStore::LaidOut(std::string_view utf8, bool turned) {
  std::optional<QStaticText>& kept = Kept(utf8).LaidOut[turned ? 1 : 0];
  if (!kept) {
    QStaticText text(ToQString(utf8));
    text.setTextFormat(Qt::PlainText);
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    QTransform direction;
    if (turned) direction.rotate(-90);  // as the surface turns its painter for turned text
    text.prepare(direction, CanvasFont());
    kept = std::move(text);
  }
  return *kept;
}

}  // namespace editor
