#pragma once
// The editor's settings as the rest of the editor reads and changes them during a run. Each member is
// named after its key in roomvale.ini and starts at that key's default; reading and writing the file
// is the settings feature's job.

#include <array>
#include <cstdint>
#include <string>

namespace editor {

// The largest value of PrintScale.
inline constexpr int32_t kLastPrintScale = 6;

struct EditorSettings {
  // Window placement (outer frame), screen pixels.
  int32_t Left = 100;
  int32_t Top = 100;
  int32_t Width = 890;
  int32_t Height = 720;
  std::string FileName;  // empty until the program folder is known; then folder + "layouts/untitled.dat"
  std::string SelectedFileName = "layouts/selected.dat";
  std::string FontName = "Tahoma";
  int32_t MSize = 10;
  int32_t FontSize = 10;
  int32_t FontAttr = 0;
  int32_t BGTransparent = 1;
  int32_t BGColor = 16777215;
  int32_t FGColor = 0;
  int32_t SelectedColor = 255;
  int32_t AutoSave = 1;
  int32_t AutoSelectMode = 1;
  int32_t AskConfirmation = 1;
  int32_t Landscape = 1;
  // The scale starts at the "100%" zoom level: 20 pixels per foot, a 1-foot grid cell of 20 pixels.
  int32_t PPC = 20;
  int32_t FPC = 1;
  int32_t SF = 20;
  int32_t ShowListView = 0;
  int32_t ShowLibrary = 1;
  int32_t ShowImages = 1;
  int32_t ShowDesc = 1;
  int32_t ShowGrid = 1;
  int32_t ShowRuler = 1;
  int32_t MinRuler = 0;
  int32_t GridLines = 0;
  int32_t SnapToGrid = 1;
  int32_t SnapHalf = 0;
  int32_t DrawMode = 1;
  int32_t GridColor = 13882323;
  int32_t RulerColor = 255;
  int32_t DescColor = 9109504;
  int32_t Rounded = 0;
  int32_t LineWidth = 5;
  int32_t Dirty = 0;
  int32_t LastCat = 1;
  int32_t CaptureNumber = 1;
  int32_t ZHeight = 50;
  int32_t Z0Height = 20;
  std::array<int32_t, 16> CustomColors{};
  int32_t Debug = 0;  // routine trace switch; read at start, never written
  // Section "Options", written after every other key. StandardUndo 1: Ctrl+Z undoes any change
  // instead of removing the last added item. HistoryMemoryMB: the most memory the edit history
  // keeps, megabytes.
  int32_t StandardUndo = 0;
  int32_t HistoryMemoryMB = 64;
  // PrintScale: how Print prints: 0 the canvas picture fitted to the page, 1 to 6 the fixed scales
  // of the Print Scale menu (1:20, 1:25, 1:50, 1:100, 1/4" = 1', 1/8" = 1').
  int32_t PrintScale = 0;
  // Online help and update. Read at start and never written, so a build's defaults apply until the
  // user sets a key. A host may carry ":port".
  std::string HelpHost = "www.roomvale.example";
  std::string UpdateHost = "updates.roomvale.example";
  // Hex Ed25519 public key that downloaded updates must be signed with; the settings file reader
  // puts the build's default here (empty unless the build sets one: every download is then refused).
  std::string UpdateKey;
  // How sizes are read and typed: 0 feet and inches, 1 metres and centimetres (UnitsValue). Written
  // after the other keys of "All", and only once it is set or the file has it.
  int32_t Units = 0;

  bool operator==(const EditorSettings&) const = default;
};

}  // namespace editor
