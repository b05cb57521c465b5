#pragma once
// Vector files made in memory: one page as large as the drawing, as PDF (QPdfWriter, 1200 dots an
// inch) or SVG (QSvgGenerator: width and height in millimetres, the viewBox in canvas units), drawn
// through a QtVectorSurface.

#include <QBuffer>
#include <QPainter>

#include <memory>
#include <optional>
#include <string>

#include "editor/canvas/vector_output.h"
#include "editor/shell/qt/qt_vector_surface.h"

class QPaintDevice;

namespace editor {

class QtVectorFile {
 public:
  QtVectorFile();
  ~QtVectorFile();
  QtVectorFile(const QtVectorFile&) = delete;
  QtVectorFile& operator=(const QtVectorFile&) = delete;

  // Starts the file the request describes (a file begun before is dropped); the surface to draw it
  // on, or nothing when the painter could not start.
  Surface* Begin(const VectorFileRequest& request);
  // Finishes the file; its bytes, or nothing when none was begun.
  std::optional<std::string> End();

 private:
  void Drop();

  QBuffer buffer_;
  std::unique_ptr<QPaintDevice> device_;
  QPainter painter_;
  std::unique_ptr<QtVectorSurface> surface_;
};

}  // namespace editor
