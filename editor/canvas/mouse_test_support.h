#pragma once
// Test helpers of the mouse tools and capture: a port that records what the core asks of the window,
// and small layout builders.

#include <array>
#include <string>
#include <vector>

#include "common/text_field.h"
#include "editor/document/editor_port.h"
#include "editor/document/layout_document.h"

namespace editor::testing {

struct RecordingPort : EditorPort {
  void Beep() override { ++beeps; }
  void SetStatusText(int part, const std::string& text) override { status.at(static_cast<std::size_t>(part)) = text; }
  void SetClipboardImage(const common::PixelImage& image) override { clipboardImages.push_back(image); }
  void PlaySound(const std::string& name) override { sounds.push_back(name); }
  void FillList() override { ++fillLists; }
  void SetMenus() override { ++setMenus; }
  void Present() override { ++presents; }

  int beeps = 0;
  std::array<std::string, 2> status;
  std::vector<common::PixelImage> clipboardImages;
  std::vector<std::string> sounds;
  int fillLists = 0;
  int setMenus = 0;
  int presents = 0;
};

// A live item of the given shape and stored rectangle, drawn at ScaleFactor 20.
inline LayoutItem MakeItem(int32_t shape, ItemRect r, const char* desc = "Box", const char* group = "") {
  LayoutItem item;
  item.Shape = shape;
  item.X1 = r.x1;
  item.Y1 = r.y1;
  item.X2 = r.x2;
  item.Y2 = r.y2;
  item.ScaleFactor = 20;
  common::SetFieldText(item.Desc, desc);
  common::SetFieldText(item.Group, group);
  return item;
}

inline void AddItem(LayoutDocument& doc, const LayoutItem& item) {
  doc.Items.resize(static_cast<std::size_t>(doc.ItemCount) + 1);
  doc.Items.push_back(item);
  ++doc.ItemCount;
}

// The settings of the "100%" zoom level.
inline EditorSettings HundredPercent() {
  EditorSettings settings;
  settings.SF = 20;
  settings.PPC = 20;
  settings.FPC = 1;
  return settings;
}

}  // namespace editor::testing
