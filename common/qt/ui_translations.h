#pragma once
// The user's language in both programs: the catalogues loaded at start, and the one lookup of the
// core's texts. The core hands its texts over in English (common/ui_text.h); the shells show them
// through UiTr at the place they reach the screen: the message, question and input boxes, the
// status bar, the menus and toolbars built from the command tables.

#include <QString>
#include <initializer_list>
#include <string>

class QAbstractButton;

namespace common {

// The context lupdate files the core's UiText::tr texts under.
inline constexpr char kCoreTextContext[] = "common::UiText";

// A core text (UTF-8) in the user's language, or as it stands when the catalogue has none: a text
// with a file name or a number in it, or one already translated.
QString UiTr(const char* text);
QString UiTr(const std::string& text);

// The folder of a program's compiled catalogues: "translations" beside the program, in the build
// tree and installed alike.
QString TranslationsFolder();

// Loads the catalogue named catalogue (catalogue_de.qm, ...) from folder for the desktop's language
// as QLocale::system() has it (LC_ALL, LC_MESSAGES, LANG, LANGUAGE), and Qt's own catalogue for its
// standard buttons and dialogs, and installs both in the application. In the C locale, and in English,
// none is found and every text stays as written. Whether the program's catalogue was loaded.
bool InstallTranslations(const QString& folder, const QString& catalogue);

// Push buttons placed at fixed sizes in a row, left to right, grow to the left until their captions
// fit, as a caption in another language may be longer than the English one the dialog was laid out
// for: the last keeps its right edge, the others the gaps between them. Captions that fit leave the
// buttons where they were placed.
void FitCaptions(std::initializer_list<QAbstractButton*> row);

}  // namespace common
