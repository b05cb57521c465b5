#pragma once
// What the translation test reads: the messages of a .ts catalogue, the filled-in parts of a text,
// and the controls of a fixed-size dialog whose text does not fit.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QWidget>
#include <QXmlStreamReader>
#include <algorithm>

struct CatalogueMessage {
  QString Source;
  QString Translation;
  bool Finished = true;
};

inline QList<CatalogueMessage> ReadCatalogue(const QString& path) {
  QList<CatalogueMessage> messages;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return messages;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("source")) {
      messages.append({xml.readElementText(), QString(), true});
    } else if (xml.name() == QLatin1String("translation") && !messages.isEmpty()) {
      messages.last().Finished = xml.attributes().value(QLatin1String("type")).isEmpty();
      messages.last().Translation = xml.readElementText();
    }
  }
  return messages;
}

// The markers %1 .. %9 of a text, sorted: a translation may move them, never drop or add one.
inline QStringList PartsOf(const QString& text) {
  QStringList parts;
  static const QRegularExpression marker(QStringLiteral("%[1-9]"));
  for (auto it = marker.globalMatch(text); it.hasNext();) parts << it.next().captured();
  std::sort(parts.begin(), parts.end());
  return parts;
}

// The labels, check boxes and buttons of a dialog whose text is wider than the control, or whose
// text runs into another text or into a control without one (a field, a colour swatch). The boxes
// of the controls may overlap where the dialog was laid out so; what they show may not.
inline QStringList TextsCutShort(const QWidget& dialog) {
  QStringList cut;
  QList<QWidget*> plain;                // controls without a text
  QList<QPair<QWidget*, QRect>> texts;  // the others, with the room their text takes
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    if (w->parentWidget() != &dialog || w->isHidden()) continue;
    QString text;
    int lead = 0;  // what comes before the text: a check box's mark
    bool box = false;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      text = label->text();
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
      text = check->text();
      lead = check->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
             check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      text = button->text();
      lead = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
      box = true;  // the caption is centred: the whole button is what it shows
    } else {
      plain << w;
      continue;
    }
    text.remove(QLatin1Char('&'));
    const int width = lead + w->fontMetrics().horizontalAdvance(text);
    if (width > w->width()) cut << text;
    texts.append({w, box ? w->geometry() : QRect(w->x(), w->y(), width, w->height())});
  }
  for (qsizetype i = 0; i < texts.size(); ++i) {
    for (qsizetype j = i + 1; j < texts.size(); ++j)
      if (texts[i].second.intersects(texts[j].second))
        cut << texts[i].first->objectName() + QStringLiteral(" runs into ") + texts[j].first->objectName();
    for (QWidget* other : plain)
      if (texts[i].second.intersects(other->geometry()))
        cut << texts[i].first->objectName() + QStringLiteral(" runs into ") + other->objectName();
  }
  return cut;
}
