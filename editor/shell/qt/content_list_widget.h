#pragma once
// The content list: a report view with grid lines, one check box per row that mirrors the item's
// Selected flag, and single-row selection. The list keeps no state of its own; it reports clicks
// (with whether they hit the check box), double clicks and Enter.

#include <QTableWidget>
#include <functional>
#include <vector>

#include "editor/document/content_list.h"

namespace editor {

class ContentListWidget : public QTableWidget {
  Q_OBJECT
 public:
  explicit ContentListWidget(QWidget* parent = nullptr);

  // Replaces every row; highlights the top row.
  void SetRows(const std::vector<ContentRow>& rows);
  // The headings of the two size columns ("Size (Ft)", "Size (In)" or the metric ones).
  void SetSizeHeadings(const char* first, const char* second);
  void SetRowChecked(int row, bool checked);
  bool RowChecked(int row) const;
  // The row's check-box rectangle in viewport coordinates.
  QRect CheckBoxRect(int row) const;

  std::function<void(int row, bool onCheckBox)> OnClick;
  std::function<void()> OnActivate;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace editor
