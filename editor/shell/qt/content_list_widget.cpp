/*
 * Shows the layout's contents as a read-only table of three columns, with the check state held in
 * the first. SetRows fills it from outside, and user input goes back through two callbacks:
 * OnClick with the row and whether the check box was hit, OnActivate for a double click or Return.
 * The widget does not toggle a check box itself; its owner answers a click and sets the new state
 * with SetRowChecked or another SetRows.
 */
#include "editor/shell/qt/content_list_widget.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace editor {

ContentListWidget::ContentListWidget(QWidget* parent) : QTableWidget(0, 3, parent) {
  setHorizontalHeaderLabels({tr("Description"), tr("Size (Ft)"), tr("Size (In)")});
  setColumnWidth(0, 90);
  setColumnWidth(1, 110);
  setColumnWidth(2, 110);
  // The header items exist only once setHorizontalHeaderLabels has made them, so it must run
  // first; SetSizeHeadings relies on them too.
  for (int c = 0; c < 3; ++c) horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  setShowGrid(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
}

// The texts, in UTF-8, go to columns 1 and 2; the description heading stays. Unchanged texts are
// not set again.
void ContentListWidget::SetSizeHeadings(const char* first, const char* second) {
  const QString texts[2] = {QString::fromUtf8(first), QString::fromUtf8(second)};
  for (int c = 0; c < 2; ++c)
    if (horizontalHeaderItem(c + 1)->text() != texts[c]) horizontalHeaderItem(c + 1)->setText(texts[c]);
}

void ContentListWidget::SetRows(const std::vector<ContentRow>& rows) {
  // A list refilled with as many rows as it has (each step of a drag refills it) keeps its cells and
  // changes only what differs: three new cells per row of a long layout cost more than the repaint.
  if (rowCount() != static_cast<int>(rows.size())) {
    clearContents();
    setRowCount(static_cast<int>(rows.size()));
  }
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const ContentRow& row = rows[static_cast<std::size_t>(r)];
    const QString texts[3] = {QString::fromStdString(row.Description), QString::fromStdString(row.SizeFeet),
                              QString::fromStdString(row.SizeInches)};
    for (int c = 0; c < 3; ++c) {
      QTableWidgetItem* item = this->item(r, c);
      if (item == nullptr) {
        item = new QTableWidgetItem(texts[c]);
        // Check boxes change through the item's Selected flag only, never by the view itself.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The table takes ownership of the cell, and clearContents above deletes it when the
        // number of rows changes.
        setItem(r, c, item);
      } else if (item->text() != texts[c]) {
        item->setText(texts[c]);
      }
      const Qt::CheckState check = row.Checked ? Qt::Checked : Qt::Unchecked;
      if (c == 0 && item->checkState() != check) item->setCheckState(check);
    }
  }
  if (!rows.empty()) {
    // Each refill puts the selection back on the first row, whichever row was selected before.
    setCurrentCell(0, 0);
    selectRow(0);
  }
}

// A row without a cell is ignored; RowChecked reports such a row as unchecked.
void ContentListWidget::SetRowChecked(int row, bool checked) {
  if (QTableWidgetItem* cell = item(row, 0)) cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool ContentListWidget::RowChecked(int row) const {
  const QTableWidgetItem* cell = item(row, 0);
  return cell != nullptr && cell->checkState() == Qt::Checked;
}

// The rectangle is in viewport coordinates, like the mouse positions it is compared with, and
// empty for a row that does not exist. The style is asked for it, so it must be told that the cell
// has a check indicator.
QRect ContentListWidget::CheckBoxRect(int row) const {
  const QModelIndex index = model()->index(row, 0);
  if (!index.isValid()) return {};
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  option.features |= QStyleOptionViewItem::HasCheckIndicator;
  option.checkState = RowChecked(row) ? Qt::Checked : Qt::Unchecked;
  return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

// The table handles the release first, so its own selection is up to date when OnClick runs. A
// click below the last row is reported too, as row -1 and not on a check box.
void ContentListWidget::mouseReleaseEvent(QMouseEvent* event) {
  QTableWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !OnClick) return;
  const QPoint p = event->position().toPoint();
  const int row = rowAt(p.y());
  // A little slack around the indicator, as the box is small.
  const bool onCheckBox = row >= 0 && CheckBoxRect(row).adjusted(-2, -2, 2, 2).contains(p);
  OnClick(row, onCheckBox);
}

void ContentListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableWidget::mouseDoubleClickEvent(event);
  // Unlike a single click, a double click below the last row is not reported.
  if (event->button() == Qt::LeftButton && rowAt(event->position().toPoint().y()) >= 0 && OnActivate) OnActivate();
}

void ContentListWidget::keyPressEvent(QKeyEvent* event) {
  // Return is consumed even when OnActivate is not set. No row is checked or passed on, so the
  // handler must find the current one and cope with an empty list.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
    if (OnActivate) OnActivate();
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

}  // namespace editor
