#include "common/qt/ui_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace common {

QString UiTr(const char* text) { return QCoreApplication::translate(kCoreTextContext, text); }

QString UiTr(const std::string& text) { return UiTr(text.c_str()); }

QString TranslationsFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/translations"); }

bool InstallTranslations(const QString& folder, const QString& catalogue) {
  const QLocale locale = QLocale::system();
  // QTranslator::load tries the locale's UI languages in order (de_DE, de, ...): the first catalogue
  // found is the one.
  auto* qt = new QTranslator(QCoreApplication::instance());
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  else
    delete qt;
  auto* own = new QTranslator(QCoreApplication::instance());
  if (own->load(locale, catalogue, QStringLiteral("_"), folder)) {
    QCoreApplication::installTranslator(own);
    return true;
  }
  delete own;
  return false;
}

}  // namespace common
