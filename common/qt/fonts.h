#pragma once
// The programs' one typeface, "Tahoma". A system that has it keeps its own; otherwise the font files
// are registered once from the "fonts" folder beside the executable or from Wine's fonts, which
// fontconfig does not scan. Without any of them Qt substitutes its sans-serif font.

#include <QFont>
#include <QString>

namespace common {

// Registers the font file at path with Qt, as QFontDatabase::addApplicationFont does, but reads it
// only when it is a regular file (opened without blocking: a FIFO in its place would hang the start).
// The font's id, or -1 when it is missing, no file or no font.
int AddFontFile(const QString& path);

// The family to ask for; needs a QGuiApplication. The first call registers the files.
QString TahomaFamily();

// "Tahoma" at pointSize points (10 for every control of both programs), regular or bold.
QFont TahomaFont(bool bold = false, int pointSize = 10);

}  // namespace common
