#include "common/qt/ui_translations.h"

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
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
  else delete qt;
  auto* own = new QTranslator(QCoreApplication::instance());
  if (own->load(locale, catalogue, QStringLiteral("_"), folder)) {
    QCoreApplication::installTranslator(own);
    return true;
  }
  delete own;
  return false;
}

void FitCaptions(std::initializer_list<QAbstractButton*> row) {
  const std::vector<QAbstractButton*> buttons(row);
  int right = 0;  // the last pixel the button being placed may take
  for (std::size_t i = buttons.size(); i-- > 0;) {
    QAbstractButton& button = *buttons[i];
    const QRect placed = button.geometry();
    // The style's margin on each side of the caption and the one-pixel frame line.
    const int margins = 2 * (button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) + 1);
    QString caption = button.text();
    caption.remove(QLatin1Char('&'));
    const int width = std::max(placed.width(), button.fontMetrics().horizontalAdvance(caption) + margins);
    right = i + 1 == buttons.size() ? placed.right() : std::min(placed.right(), right);
    const int x = right + 1 - width;
    button.setGeometry(x, placed.y(), width, placed.height());
    // The next one to the left keeps the gap it had to this one.
    if (i > 0) right = x - (placed.x() - buttons[i - 1]->geometry().right());
  }
}

}  // namespace common
