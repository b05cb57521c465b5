/*
 * Finds a usable Tahoma once per process and builds fonts from it. An installed family comes
 * first, then font files from two folders in order.
 */
#include "common/qt/fonts.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QStringList>

#include "common/regular_file.h"

namespace common {

int AddFontFile(const QString& path) {
  Result<std::string> bytes = ReadRegularFile(path.toStdString(), uint64_t{64} << 20);
  if (!bytes) return -1;
  return QFontDatabase::addApplicationFontFromData(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
}

QString TahomaFamily() {
  // The static keeps the first answer, even the fallback, so the files are not registered again on
  // later calls.
  static const QString family = [] {
    const QString tahoma = QStringLiteral("Tahoma");
    if (QFontDatabase::families().contains(tahoma)) return tahoma;
    const QStringList folders = {QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"),
                                 QStringLiteral("/usr/share/wine/fonts")};
    for (const QString& folder : folders) {
      const int id = AddFontFile(folder + QStringLiteral("/tahoma.ttf"));
      // Without a regular face the folder is left before its bold file is tried.
      if (id < 0) continue;
      // The bold face from the same folder, so bold labels are not a synthesised regular.
      AddFontFile(folder + QStringLiteral("/tahomabd.ttf"));
      const QStringList families = QFontDatabase::applicationFontFamilies(id);
      if (!families.isEmpty()) return families.first();
    }
    // The name is returned even when nothing was found, leaving the substitution to Qt.
    return tahoma;
  }();
  return family;
}

QFont TahomaFont(bool bold, int pointSize) {
  QFont font(TahomaFamily(), pointSize);
  font.setBold(bold);
  return font;
}

}  // namespace common
