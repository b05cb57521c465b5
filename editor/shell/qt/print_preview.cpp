/*
 * Builds a print preview dialog on a printer from MakePrinter and adds a scale box to its toolbar.
 * The box's current index is the shared state: the paint handler passes it to paint, and it
 * becomes the return value. A new choice makes the preview widget update, which leads the dialog
 * to request painting again.
 */
#include "editor/shell/qt/print_preview.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QToolBar>

#include "common/qt/fonts.h"
#include "common/qt/ui_translations.h"
#include "editor/canvas/print_scale.h"
#include "editor/shell/qt/qt_printer_port.h"

namespace editor {

QComboBox* PreviewScaleBox(QPrintPreviewDialog& dialog) {
  return dialog.findChild<QComboBox*>(QStringLiteral("printScale"));
}

int32_t RunPrintPreview(QWidget& parent, const common::PrintRequest& request, const std::filesystem::path& pdfFolder,
                        int32_t scale, const ShellPort::PreviewPainter& paint,
                        const std::function<void(QPrintPreviewDialog&)>& instead) {
  const std::unique_ptr<QPrinter> printer = MakePrinter(request, pdfFolder);
  QPrintPreviewDialog dialog(printer.get(), &parent);
  // Owned by the dialog from the start, so the box exists for the handlers and the final read even
  // when no toolbar is found.
  auto* box = new QComboBox(&dialog);
  box->setObjectName(QStringLiteral("printScale"));
  box->setAccessibleName(QCoreApplication::translate("editor::PrintPreview", "Print scale"));
  box->setFont(common::TahomaFont());
  for (const PrintScale& s : PrintScales()) box->addItem(common::UiTr(s.Label));
  // An index outside the list, such as -1, becomes kFitToPage.
  box->setCurrentIndex(scale >= 0 && scale < box->count() ? scale : kFitToPage);
  if (QToolBar* bar = dialog.findChild<QToolBar*>()) {
    bar->addSeparator();
    auto* label = new QLabel(QCoreApplication::translate("editor::PrintPreview", " Scale: "), bar);
    label->setFont(common::TahomaFont());
    bar->addWidget(label);
    bar->addWidget(box);
  }
  // Capturing paint by reference works because the dialog is destroyed before this function
  // returns.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [box, &paint](QPrinter* target) {
    QtPrinterPort port(*target);
    if (port.Active()) paint(port, box->currentIndex());
    port.Finish();
  });
  QObject::connect(box, &QComboBox::currentIndexChanged, &dialog, [&dialog] {
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) preview->updatePreview();
  });
  if (instead) {
    instead(dialog);
  } else {
    dialog.exec();
  }
  return box->currentIndex();
}

}  // namespace editor
