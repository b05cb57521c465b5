#pragma once
// The print preview: Qt's preview dialog over the pages of a print, with the print scale to choose
// in its toolbar; printing from it prints the pages it shows.

#include <QPrintPreviewDialog>

#include <filesystem>
#include <functional>
#include <optional>

#include "common/ui_port.h"
#include "editor/shell/shell_port.h"

class QComboBox;

namespace editor {

// The toolbar's scale box of a preview dialog made by RunPrintPreview.
QComboBox* PreviewScaleBox(QPrintPreviewDialog& dialog);

// Shows the preview over parent, its pages drawn by paint for the scale chosen (scale at first); the
// scale chosen when it closed. With instead set the dialog is built and handed to it in place of
// running it (tests).
int32_t RunPrintPreview(QWidget& parent, const common::PrintRequest& request, const std::filesystem::path& pdfFolder,
                        int32_t scale, const ShellPort::PreviewPainter& paint,
                        const std::function<void(QPrintPreviewDialog&)>& instead);

}  // namespace editor
