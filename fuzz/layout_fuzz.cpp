// Feeds arbitrary bytes to the layout file reader (layouts, the session file and the clipboard file
// share the format), then uses what it accepted: the bytes must encode back unchanged, every live item
// is painted, the layout is exported as a scene, and every item command, a paste of the file and the mouse's move
// and resize steps run on it. The header slot's bytes that the format ignores choose the scale and
// grid the commands work at, so the fuzzer reaches scales of 1 pixel a foot, where extreme coordinates
// overflow soonest.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "editor/canvas/canvas_state.h"
#include "editor/canvas/item_painting.h"
#include "editor/canvas/mouse_tools.h"
#include "editor/document/document_files.h"
#include "editor/document/item_commands.h"
#include "editor/document/layout_file.h"
#include "editor/export/scene_export.h"
#include "fuzz/checking_surface.h"

namespace {

using editor::LayoutDocument;
using editor::Refresh;

// Says yes to every question and answers every input box with a fixed text.
class AnsweringPort : public editor::EditorPort {
 public:
  common::MessageAnswer ShowMessage(const std::string&, const std::string&, common::MessageButtons buttons,
                                    common::MessageIcon) override {
    return buttons == common::MessageButtons::OkCancel ? common::MessageAnswer::Ok : common::MessageAnswer::Yes;
  }
  std::optional<std::string> InputBox(const common::InputBoxRequest&) override { return Answer; }
  std::optional<int32_t> ChooseColor(int32_t, std::array<int32_t, 16>&) override { return 0x123456; }
  std::string Answer;
};

// The settings the commands work at, from bytes of the header slot that the format ignores.
editor::EditorSettings SettingsFrom(const editor::LayoutItem& header) {
  struct Scale {
    int32_t SF, PPC, FPC;
  };
  constexpr Scale kScales[] = {{4, 20, 5}, {10, 20, 2}, {20, 20, 1}, {40, 40, 1}, {60, 60, 1}, {1, 1, 1}, {25, 25, 1}};
  const Scale& scale = kScales[static_cast<uint32_t>(header.X1) % std::size(kScales)];
  editor::EditorSettings settings;
  settings.SF = scale.SF;
  settings.PPC = scale.PPC;
  settings.FPC = scale.FPC;
  settings.SnapHalf = header.Y1 & 1;
  settings.SnapToGrid = (header.Y1 >> 1) & 1;
  settings.MSize = 1 + static_cast<int32_t>(static_cast<uint32_t>(header.X2) % 100);
  return settings;
}

void CheckDocument(const LayoutDocument& doc) {
  if (doc.ItemCount < 0 || doc.ItemCount > editor::UpperBound(doc)) std::abort();
}

// A command that refused must leave the document exactly as it was.
void CheckRefusal(const common::Result<Refresh>& result, const LayoutDocument& before, const LayoutDocument& after) {
  if (!result.Ok() && (result.Reason().empty() || after.Items != before.Items || after.ItemCount != before.ItemCount))
    std::abort();
}

void RunItemCommands(const LayoutDocument& loaded, const editor::LayoutFileContents& file, std::string_view bytes,
                     const editor::EditorSettings& base) {
  AnsweringPort port;
  port.Answer = "box:" + std::string(bytes.substr(0, std::min<std::size_t>(bytes.size(), 8)));
  const editor::PictureHooks pictures;  // no cache: every picture gets slot 0
  using Command = std::function<common::Result<Refresh>(LayoutDocument&, editor::EditorSettings&)>;
  auto plain = [](auto f) -> Command {
    return [f](LayoutDocument& doc, editor::EditorSettings& settings) -> common::Result<Refresh> {
      return f(doc, settings);
    };
  };
  const std::vector<Command> commands = {
      plain([](LayoutDocument& d, editor::EditorSettings&) { return editor::SelectAll(d); }),
      plain([](LayoutDocument& d, editor::EditorSettings&) { return editor::UnselectAllItems(d); }),
      [](LayoutDocument& d, editor::EditorSettings&) { return editor::RemoveLastAdded(d); },
      [](LayoutDocument& d, editor::EditorSettings&) { return editor::RestoreLastRemoved(d); },
      plain([](LayoutDocument& d, editor::EditorSettings&) { return editor::Truncate(d); }),
      [](LayoutDocument& d, editor::EditorSettings&) { return editor::DeleteSelected(d); },
      plain([](LayoutDocument& d, editor::EditorSettings&) { return editor::DeleteItem(d, d.ItemCount / 2 + 1); }),
      [](LayoutDocument& d, editor::EditorSettings& s) { return editor::Duplicate(d, s); },
      plain([](LayoutDocument& d, editor::EditorSettings&) { return editor::GroupSelected(d); }),
      plain([](LayoutDocument& d, editor::EditorSettings&) { return editor::UngroupSelected(d); }),
      [](LayoutDocument& d, editor::EditorSettings& s) { return editor::AlignToGrid(d, s); },
      [](LayoutDocument& d, editor::EditorSettings& s) { return editor::LeftAlign(d, s); },
      [](LayoutDocument& d, editor::EditorSettings& s) { return editor::TopAlign(d, s); },
      plain([](LayoutDocument& d, editor::EditorSettings&) { return editor::BringToFront(d); }),
      plain([](LayoutDocument& d, editor::EditorSettings&) { return editor::SendToBack(d); }),
      plain([](LayoutDocument& d, editor::EditorSettings&) { return editor::ResetAngle(d); }),
      [](LayoutDocument& d, editor::EditorSettings&) { return editor::Rotate(d); },
      plain([](LayoutDocument& d, editor::EditorSettings&) { return editor::ToggleTextOrientation(d); }),
      plain([](LayoutDocument& d, editor::EditorSettings&) { return editor::ToggleTextLocation(d); }),
      plain([](LayoutDocument& d, editor::EditorSettings&) { return editor::Serialize(d); }),
      plain([&](LayoutDocument& d, editor::EditorSettings&) { return editor::ReplaceDescriptions(d, port); }),
      plain([&](LayoutDocument& d, editor::EditorSettings& s) { return editor::SetFillColor(d, s, port); }),
      plain([&](LayoutDocument& d, editor::EditorSettings& s) { return editor::NewZValues(d, s, port); }),
      // A paste of the file as the clipboard, one cell away.
      [&](LayoutDocument& d, editor::EditorSettings& s) -> common::Result<Refresh> {
        const common::Result<int32_t> added =
            editor::AppendItems(d, s, pictures, editor::LayoutFileContents(file), true);
        if (!added) return common::Fail(added.Reason());
        return editor::kRefreshList;
      },
      plain([&](LayoutDocument& d, editor::EditorSettings&) { return editor::ClearAll(d, pictures); }),
  };

  // Each command on the layout as loaded, then all of them one after another on one layout.
  LayoutDocument chained = loaded;
  editor::EditorSettings chainedSettings = base;
  for (const Command& command : commands) {
    LayoutDocument doc = loaded;
    editor::EditorSettings settings = base;
    const LayoutDocument before = doc;
    CheckRefusal(command(doc, settings), before, doc);
    CheckDocument(doc);
    const LayoutDocument chainedBefore = chained;
    CheckRefusal(command(chained, chainedSettings), chainedBefore, chained);
    CheckDocument(chained);
  }
}

// Presses on the corners of the top selected items (the body's top-left, the bottom-right handle) and
// drags by steps of growing size, through the canvas's own message path with its 16-bit client points.
void RunMouseSteps(const LayoutDocument& loaded, const editor::EditorSettings& base) {
  AnsweringPort port;
  editor::CanvasState canvas;
  canvas.Canvas = std::make_unique<fuzz::CheckingSurface>(64, 64);
  auto client = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT16_MAX)); };
  for (const bool resize : {false, true}) {
    LayoutDocument doc = loaded;
    editor::EditorSettings settings = base;
    settings.DrawMode = editor::kModeSelect;
    editor::DragState drag;
    editor::MouseContext m{doc, settings, drag, canvas, port, {}};
    for (int32_t i = doc.ItemCount; i >= 1 && i > doc.ItemCount - 4; --i) {
      if (doc.Items[static_cast<std::size_t>(i)].Selected == 0) continue;
      const editor::ItemRect r = editor::ItemCanvasRect(doc.Items[static_cast<std::size_t>(i)], settings);
      const int32_t x = client(resize ? int64_t{r.x2} + 1 : r.x1), y = client(resize ? int64_t{r.y2} + 1 : r.y1);
      editor::CanvasWindowProc(m, {editor::CanvasMessage::LeftButtonDown, {x, y}, true, false});
      for (const int32_t step : {1, 40, -3000, 32767}) {
        editor::CanvasWindowProc(
            m, {editor::CanvasMessage::MouseMove, {client(int64_t{x} + step), client(int64_t{y} - step)}, true, false});
        CheckDocument(doc);
      }
      editor::CanvasWindowProc(m, {editor::CanvasMessage::LeftButtonUp, {0, 0}, true, false});
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  common::Result<editor::LayoutFileContents> decoded = editor::DecodeLayoutFile(bytes);
  if (!decoded) {
    if (decoded.Reason().empty()) std::abort();  // a refusal always says what is wrong
    return 0;
  }
  const editor::LayoutFileContents& contents = *decoded;
  // What was read encodes back unchanged, unless damaged slots of the undo stack were left out.
  if (contents.DroppedUndoItems == 0 &&
      editor::EncodeLayoutFile(contents.Items, contents.ItemCount, contents.Dirty) != bytes)
    std::abort();

  LayoutDocument doc;
  doc.Items = contents.Items;
  doc.ItemCount = contents.ItemCount;
  doc.Dirty = contents.Dirty;
  for (auto& item : doc.Items) item.ImagePos = 0;  // recomputed from the picture cache on every read

  editor::EditorSettings settings;
  editor::ImageCache images;  // no loader: no file is ever read
  fuzz::CheckingSurface surface(64, 64);
  editor::DrawObjects(surface, doc, settings, images);
  settings.SF = 60;
  editor::DrawObjects(surface, doc, settings, images);

  std::string scene = editor::SceneFileText(doc, settings.BGColor, "/p");
  if (scene.empty()) std::abort();

  const editor::EditorSettings commandSettings = SettingsFrom(contents.Items[0]);
  RunItemCommands(doc, contents, bytes, commandSettings);
  RunMouseSteps(doc, commandSettings);
  return 0;
}
