#include "common/qt/fonts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace common {

QString TahomaFamily() {
  static const QString family = [] {
    const QString tahoma = QStringLiteral("Tahoma");
    if (QFontDatabase::families().contains(tahoma)) return tahoma;
    const QStringList folders = {QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"),
                                 QStringLiteral("/usr/share/wine/fonts")};
    for (const QString& folder : folders) {
      const QString regular = folder + QStringLiteral("/tahoma.ttf");
      if (!QFileInfo::exists(regular)) continue;
      const int id = QFontDatabase::addApplicationFont(regular);
      if (id < 0) continue;
      // The bold face from the same folder, so bold labels are not a synthesised regular.
      const QString bold = folder + QStringLiteral("/tahomabd.ttf");
      if (QFileInfo::exists(bold)) QFontDatabase::addApplicationFont(bold);
      const QStringList families = QFontDatabase::applicationFontFamilies(id);
      if (!families.isEmpty()) return families.first();
    }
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
