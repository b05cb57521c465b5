#include "editor/export/scene_export.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <system_error>
#include <vector>

#include "common/atomic_file.h"
#include "common/number_text.h"
#include "common/text_field.h"

namespace editor {
namespace {

constexpr const char* kLineEnd = "\r\n";

// The raw 8-bit bytes of a NUL-terminated record field.
template <std::size_t N>
std::string FieldBytes(const std::array<char, N>& field) {
  std::size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  return std::string(field.data(), length);
}

// The viewer splits block lines at every comma and the file at every line end: such characters in a
// description would shift the picture path into the wrong field or start a bogus block.
std::string DescriptionField(const std::array<char, 40>& desc) {
  std::string text = FieldBytes(desc);
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == ',' || c == '\r' || c == '\n'; }, ' ');
  return text;
}

// The folder as the 8-bit text of the file, ending in exactly one separator.
std::string FolderWithSeparator(const std::filesystem::path& folder) {
  std::string text = common::Utf8ToCp1252(folder.string());
  const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
  if (text.empty() || (text.back() != '/' && text.back() != separator)) text += separator;
  return text;
}

// The scene format holds signed 32-bit numbers, and the viewer reads a larger one as the nearest it
// can hold: sums and differences of extreme coordinates are written as that nearest one.
int32_t InSceneRange(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::string SceneFileText(const LayoutDocument& doc, int32_t canvasBackground,
                          const std::filesystem::path& programFolder) {
  // A count beyond the array (a damaged document) exports the slots that exist.
  const int32_t count = std::min(std::max(doc.ItemCount, 0), std::max(UpperBound(doc), 0));
  // Widths come from 32-bit coordinates; 64-bit sums keep extreme values from wrapping.
  int64_t largestX2 = 0;
  int64_t largestY2 = 0;
  for (int32_t i = 1; i <= count; ++i) {
    largestX2 = std::max<int64_t>(largestX2, doc.Items[static_cast<std::size_t>(i)].X2);
    largestY2 = std::max<int64_t>(largestY2, doc.Items[static_cast<std::size_t>(i)].Y2);
  }
  const int32_t w = InSceneRange(std::max<int64_t>(100, largestX2 + 20));
  const int32_t d = InSceneRange(std::max<int64_t>(100, largestY2 + 20));

  std::string text = "Cubestead";
  text += kLineEnd;
  text += "0, 0, 0, " + common::NumberText(w) + "," + common::NumberText(d) + ", 20," +
          common::NumberText(canvasBackground) + ", 0, 2, 0, 0, 0, Floor, <no image>" + kLineEnd;

  const std::string folder = FolderWithSeparator(programFolder);
  for (int32_t i = count; i >= 1; --i) {
    const LayoutItem& item = doc.Items[static_cast<std::size_t>(i)];
    text += common::NumberText(item.X1);
    text += "," + common::NumberText(item.Y1);
    text += "," + common::NumberText(item.ZPosition);
    text += "," + common::NumberText(InSceneRange(static_cast<int64_t>(item.X2) - item.X1));
    text += "," + common::NumberText(InSceneRange(static_cast<int64_t>(item.Y2) - item.Y1));
    text += "," + common::NumberText(item.ZHeight);
    text += "," + common::NumberText(item.BGColor);
    text += "," + common::NumberText(item.SceneExtra);
    text += "," + common::NumberText(item.Shape);
    text += ",0,0,0,";
    text += "," + DescriptionField(item.Desc);
    text += "," + folder + FieldBytes(item.Image);
    text += kLineEnd;
  }
  return text;
}

std::filesystem::path SceneFilePath(const std::filesystem::path& programFolder) {
  return programFolder / "3d" / "roomvale.3db";
}

std::filesystem::path ViewerProgramPath(const std::filesystem::path& programFolder) {
#ifdef _WIN32
  return programFolder / "3d" / "cubestead.exe";
#else
  return programFolder / "3d" / "cubestead";
#endif
}

common::Result<ExportOutcome> DisplayLayoutIn3D(const LayoutDocument& doc, int32_t canvasBackground,
                                                const std::filesystem::path& programFolder,
                                                const std::filesystem::path& viewerProgram, common::UiPort& port) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(viewerProgram, ec)) return ExportOutcome::ViewerMissing;

  std::filesystem::path scene = std::filesystem::absolute(SceneFilePath(programFolder), ec);
  if (ec) scene = SceneFilePath(programFolder);
  scene = scene.lexically_normal();
  std::filesystem::create_directories(scene.parent_path(), ec);
  std::string error;
  if (!common::WriteFileAtomically(scene, SceneFileText(doc, canvasBackground, programFolder), error))
    return common::Fail(error);

  std::vector<std::string> arguments(std::begin(kViewerStartOptions), std::end(kViewerStartOptions));
  arguments.push_back(scene.string());
  if (!port.StartProcess(viewerProgram.string(), arguments)) return ExportOutcome::StartFailed;
  return ExportOutcome::Started;
}

}  // namespace editor
