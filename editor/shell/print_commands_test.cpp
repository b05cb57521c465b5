/*
 * Drives the print, preview and export commands through DispatchCommand and checks what reaches
 * the shell port. PrintingPort stands in for the user and the printer: its settable members give
 * the dialogs' answers, and its recording members keep the requests, drawings, messages and status
 * texts. PrintCommandsTest pairs one such port with a shell state holding a single box in a
 * temporary folder, so a test sets answers, dispatches a command and reads the records. The
 * records pile up from one command to the next, so tests clear them or index past the earlier
 * entries. Two plain tests at the end cover the menu tables and the date.
 */
#include "editor/shell/print_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "editor/canvas/painting_test_support.h"
#include "editor/canvas/print_scale.h"
#include "editor/document/item_fixture_test.h"
#include "editor/shell/command_tables.h"
#include "editor/shell/commands.h"
#include "editor/shell/dispatcher.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using testing::AddItem;
using testing::MakeItem;
using testing::PaintRecorder;
using testing::RecordingPagePrinter;

// Positions in PrintScales(), where 0 is the fit to the page. They also serve as offsets from
// kCmdPrintScale, so they must follow any change to the order of that table.
constexpr int32_t k1To20 = 1, k1To50 = 3;

// Prints on recording page printers, previews by painting each scale once, and makes "files" that
// record what was drawn on them.
class PrintingPort : public ShellPort {
 public:
  // The job stays owned by the port and outlives the print, so a test can look at its pages
  // afterwards; the next BeginPrint replaces it.
  common::PrinterPort* BeginPrint(const common::PrintRequest& request) override {
    requests.push_back(request);
    fitJob = std::make_unique<RecordingPagePrinter>(277, 190);
    return fitJob.get();
  }
  // With cancelDialog set the caller gets null as from a cancelled dialog, yet the request is
  // recorded and scaleJob is replaced by an empty printer all the same.
  PagePrinter* BeginPagePrint(const common::PrintRequest& request) override {
    requests.push_back(request);
    scaleJob = std::make_unique<RecordingPagePrinter>(277, 190);
    return cancelDialog ? nullptr : scaleJob.get();
  }
  // The two ends of a print log their names into one string, so comparing the whole of calls
  // proves which one ran, how often, and that nothing else was logged.
  void EndPrint() override { calls += "EndPrint;"; }
  void AbortPrint() override { calls += "AbortPrint;"; }
  // Paints the scales in order from 0, so after a single preview the index into previews is the
  // scale itself. A further preview appends its pages after the old ones.
  std::optional<int32_t> ShowPrintPreview(const common::PrintRequest& request, int32_t scale,
                                          const PreviewPainter& paint) override {
    requests.push_back(request);
    previewStart = scale;
    for (int32_t s = 0; s < static_cast<int32_t>(PrintScales().size()); ++s) {
      previews.push_back(std::make_unique<RecordingPagePrinter>(277, 190));
      paint(*previews.back(), s);
    }
    return previewAnswer;
  }
  // An empty savePath is the answer of a cancelled dialog.
  std::optional<std::string> SaveFileDialog(const common::FileDialogRequest& request) override {
    dialogs.push_back(request);
    return savePath;
  }
  Surface* BeginVectorFile(const VectorFileRequest& request) override {
    files.push_back(request);
    drawing = std::make_unique<PaintRecorder>();
    return drawing.get();
  }
  // The text carries the number of recorded calls, so a file read back from disk can be matched to
  // the drawing it came from. Without a drawing there is nothing to hand over.
  std::optional<std::string> EndVectorFile() override {
    if (!drawing) return std::nullopt;
    return "drawing of " + std::to_string(drawing->Calls.size()) + " calls";
  }
  common::MessageAnswer ShowMessage(const std::string& caption, const std::string& text, common::MessageButtons,
                                    common::MessageIcon) override {
    messages.push_back(caption + ": " + text);
    return common::MessageAnswer::Ok;
  }
  // The mask keeps the index inside the two slots of status: part 1 lands in status[1].
  void SetStatusText(int part, const std::string& text) override { status[part & 1] = text; }
  void SetMenus() override { calls += "SetMenus;"; }
  CanvasExtent CanvasControlSize() const override { return {800, 400}; }

  bool cancelDialog = false;
  std::optional<int32_t> previewAnswer;
  // No scale has the index -1, so this value remaining means that no preview was opened.
  int32_t previewStart = -1;
  std::optional<std::string> savePath;
  std::vector<common::PrintRequest> requests;
  std::unique_ptr<RecordingPagePrinter> fitJob, scaleJob;
  std::vector<std::unique_ptr<RecordingPagePrinter>> previews;
  std::vector<common::FileDialogRequest> dialogs;
  std::vector<VectorFileRequest> files;
  std::unique_ptr<PaintRecorder> drawing;
  std::vector<std::string> messages;
  std::string status[2];
  std::string calls;
};

// The document's folder is a subfolder of ProgramFolder, so a test can tell which of the two a
// dialog was opened in.
class PrintCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // The random suffix keeps test runs at the same time out of each other's folder, which
    // TearDown deletes with everything in it.
    folder = fs::temp_directory_path() / ("rv_print_commands_" + std::to_string(rd()));
    fs::create_directories(folder / "layouts");
    state.ProgramFolder = folder;
    state.Canvas.Canvas = std::make_unique<PaintRecorder>();
    state.Document.FileName = (folder / "layouts" / "Kitchen.dat").string();
    LayoutItem box = MakeItem(kShapeBox, {0, 0, 200, 100});  // 10 x 5 ft
    box.ShowBorder = 1;
    AddItem(state.Document, box);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Read in binary so that the bytes are compared as written, with no line end translated.
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder;
  ShellState state;
  PrintingPort port;
};

TEST_F(PrintCommandsTest, PrintFitsThePictureToThePageUntilAScaleIsChosen) {
  // PrintScale has not been touched yet, so this print takes the path of the fitted canvas
  // picture.
  DispatchCommand(state, port, kCmdPrint);
  ASSERT_EQ(port.requests.size(), 1u);
  EXPECT_FALSE(port.requests[0].OfferPageRange);  // the canvas picture's one page, as always
  EXPECT_EQ(port.fitJob->pictures, 1);
  // Still null: the fitted print never went through BeginPagePrint.
  EXPECT_EQ(port.scaleJob, nullptr);

  DispatchCommand(state, port, kCmdPrintScale + k1To50);
  EXPECT_EQ(state.Settings.PrintScale, k1To50);
  EXPECT_NE(port.calls.find("SetMenus;"), std::string::npos);
  EXPECT_TRUE(IsMenuEntryChecked(state.Settings, kCmdPrintScale + k1To50));
  EXPECT_FALSE(IsMenuEntryChecked(state.Settings, kCmdPrintScale));

  // Choosing the scale logged SetMenus, which would spoil the exact comparison of calls below.
  port.calls.clear();
  DispatchCommand(state, port, kCmdPrint);
  ASSERT_EQ(port.requests.size(), 2u);
  // The document name is the layout file's name without folder and suffix: .../layouts/Kitchen.dat
  // gives Kitchen.
  EXPECT_EQ(port.requests[1].DocumentName, "Kitchen");
  EXPECT_TRUE(port.requests[1].OfferPageRange);
  ASSERT_NE(port.scaleJob, nullptr);
  EXPECT_EQ(port.scaleJob->Drawings().size(), 1u);
  EXPECT_EQ(port.calls, "EndPrint;");
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(PrintCommandsTest, APrintThatCannotBeMadeIsDroppedAndSaysWhy) {
  // Index 1 is the fixture's box. Items are stored at 20 units a foot, so 8000 units are 400 ft,
  // or 121920 mm, which is still 6096 mm on paper at 1:20.
  state.Document.Items[1].X2 = 20 * 400;  // 400 x 300 ft at 1:20: hundreds of pages
  state.Document.Items[1].Y2 = 20 * 300;
  state.Settings.PrintScale = k1To20;
  DispatchCommand(state, port, kCmdPrint);
  EXPECT_EQ(port.calls, "AbortPrint;");
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_NE(port.messages[0].find("Print: At 1:20 the layout takes"), std::string::npos) << port.messages[0];
  // The refusal comes before anything is drawn, so the aborted job is empty.
  EXPECT_TRUE(port.scaleJob->drawn.empty());

  // A cancelled dialog ends it silently.
  port.messages.clear();
  port.calls.clear();
  port.cancelDialog = true;
  DispatchCommand(state, port, kCmdPrint);
  EXPECT_TRUE(port.messages.empty());
  // Neither EndPrint nor AbortPrint: a print that never began must not be ended.
  EXPECT_EQ(port.calls, "");
}

TEST_F(PrintCommandsTest, PreviewPaintsEachScaleAndKeepsTheOneChosen) {
  state.Settings.PrintScale = k1To50;
  port.previewAnswer = k1To20;
  DispatchCommand(state, port, kCmdPrintPreview);
  EXPECT_EQ(port.previewStart, k1To50);
  ASSERT_EQ(port.previews.size(), PrintScales().size());
  EXPECT_EQ(port.previews[0]->pictures, 1);  // fit to page: the canvas picture
  EXPECT_EQ(port.previews[0]->pictureTexts, std::vector<std::string>{"Roomvale: Kitchen"});
  // Starts at 1 because scale 0 is the canvas picture checked above; the fixed scales draw the
  // layout itself and place no picture.
  for (std::size_t s = 1; s < port.previews.size(); ++s) {
    EXPECT_EQ(port.previews[s]->pictures, 0);
    EXPECT_EQ(port.previews[s]->Drawings().size(), 1u) << PrintScales()[s].Label;
  }
  EXPECT_EQ(state.Settings.PrintScale, k1To20);

  // A preview of a print that cannot be made says why on its page.
  state.Document.Items[1].X2 = 20 * 400;
  state.Document.Items[1].Y2 = 20 * 300;
  // Without this, the index below would find the page painted by the first preview.
  port.previews.clear();
  DispatchCommand(state, port, kCmdPrintPreview);
  const std::vector<std::string> texts = port.previews[k1To20]->Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("Choose a smaller scale"), std::string::npos);
}

TEST_F(PrintCommandsTest, ExportAsksForTheFileAndWritesTheDrawingAtTrueSize) {
  state.Settings = testing::ZoomSettings("50%");  // 10 units a foot: the file is as large at any zoom
  const fs::path target = folder / "Kitchen.svg";
  port.savePath = target.string();
  DispatchCommand(state, port, kCmdExportSvg);
  ASSERT_EQ(port.dialogs.size(), 1u);
  EXPECT_EQ(port.dialogs[0].Title, "Export as SVG");
  EXPECT_EQ(port.dialogs[0].Folder, (folder / "layouts").string());
  EXPECT_EQ(port.dialogs[0].FileName, "Kitchen.svg");
  EXPECT_EQ(port.dialogs[0].Filter, "SVG files (*.svg)");
  EXPECT_EQ(port.dialogs[0].DefaultSuffix, "svg");
  ASSERT_EQ(port.files.size(), 1u);
  const VectorFileRequest& request = port.files[0];
  EXPECT_EQ(request.Format, VectorFormat::Svg);
  // The box is 200 stored units wide, 10 ft at 20 a foot, and 10 x 304.8 mm is 3048 mm; its 5 ft
  // of height make 1524 mm.
  EXPECT_DOUBLE_EQ(request.WidthMm, 3048);
  EXPECT_DOUBLE_EQ(request.HeightMm, 1524);
  EXPECT_EQ(request.Mapping.Region, (CanvasRect{0, 0, 100, 50}));  // canvas units at the view's 10 a foot
  // At 50% the 10 ft are 100 canvas units, so one unit is 3048 / 100 = 30.48 mm. Another zoom
  // changes the region and this factor together and leaves the size in millimetres alone.
  EXPECT_DOUBLE_EQ(request.Mapping.MmPerUnit, 30.48);
  EXPECT_EQ(request.Title, "Kitchen");
  EXPECT_EQ(request.Description,
            "Roomvale layout Kitchen at true size: a unit of the view box is 30.48 mm (10 a foot)");
  // The grid and ruler are on, as the view shows them: the drawing has more than the box.
  EXPECT_GT(port.drawing->Calls.size(), 1u);
  EXPECT_EQ(port.drawing->Only("Box").size(), 1u);
  EXPECT_EQ(Read(target), "drawing of " + std::to_string(port.drawing->Calls.size()) + " calls");
  EXPECT_EQ(port.status[1], "Layout exported as: " + target.string());
  EXPECT_TRUE(port.messages.empty());

  // Without grid and ruler the box alone; PDF asks for a .pdf.
  state.Settings.ShowGrid = 0;
  state.Settings.ShowRuler = 0;
  port.savePath = (folder / "Kitchen.pdf").string();
  DispatchCommand(state, port, kCmdExportPdf);
  EXPECT_EQ(port.dialogs[1].FileName, "Kitchen.pdf");
  EXPECT_EQ(port.dialogs[1].Filter, "PDF files (*.pdf)");
  EXPECT_EQ(port.files[1].Format, VectorFormat::Pdf);
  // BeginVectorFile made a new recorder for the PDF, so the calls of the SVG are not counted here.
  ASSERT_EQ(port.drawing->Calls.size(), 1u);
  EXPECT_TRUE(fs::exists(folder / "Kitchen.pdf"));
}

TEST_F(PrintCommandsTest, ExportRefusesWhatItCannotWrite) {
  // A cancelled dialog: nothing made.
  DispatchCommand(state, port, kCmdExportPdf);
  EXPECT_TRUE(port.files.empty());
  EXPECT_TRUE(port.messages.empty());

  // A folder that is not there: the reason, and no status text.
  port.savePath = (folder / "missing" / "Kitchen.pdf").string();
  DispatchCommand(state, port, kCmdExportPdf);
  ASSERT_EQ(port.messages.size(), 1u);
  // Finding the text at position 0 means the message starts with it; the wording after the path is
  // left open.
  EXPECT_EQ(port.messages[0].rfind("Export as PDF: " + (folder / "missing" / "Kitchen.pdf").string(), 0), 0u)
      << port.messages[0];
  EXPECT_EQ(port.status[1], "");

  // No items; absurdly large: refused before the dialog.
  const struct {
    const char* name;
    int32_t x2;
    int32_t count;
    const char* reason;
  } cases[] = {
      {"no items", 200, 0, "Export as SVG: The layout has no items to export."},
      {"far too large", INT32_MAX, 1,
       "Export as SVG: The layout is 107374182 x 5 ft, larger than a drawing file may be (10000 ft)."},
  };
  for (const auto& c : cases) {
    // A new port for each case keeps its dialogs and messages apart. It has a savePath, so a
    // refusal cannot be mistaken for a cancelled dialog.
    PrintingPort fresh;
    fresh.savePath = (folder / "x.svg").string();
    state.Document.Items[1].X2 = c.x2;
    state.Document.ItemCount = c.count;
    DispatchCommand(state, fresh, kCmdExportSvg);
    EXPECT_TRUE(fresh.dialogs.empty()) << c.name;
    EXPECT_EQ(fresh.messages, std::vector<std::string>{c.reason}) << c.name;
  }
}

TEST(PrintCommandTables, PrintScaleMenuNamesTheScalesInOrder) {
  const auto menu = PrintScaleMenu();
  ASSERT_EQ(menu.size(), PrintScales().size());
  for (std::size_t i = 0; i < menu.size(); ++i) {
    EXPECT_STREQ(menu[i].Text, PrintScales()[i].Label);
    EXPECT_EQ(PrintScaleOfCommand(menu[i].Command), static_cast<int32_t>(i));
    EXPECT_TRUE(IsCheckCommand(menu[i].Command));
  }
  // A command outside the Print Scale entries gives -1, which cannot be confused with scale 0.
  EXPECT_EQ(PrintScaleOfCommand(kCmdPrint), -1);
  EXPECT_EQ(AcceleratorKeys(kCmdPrintPreview), std::vector<std::string>{"Ctrl+Shift+P"});
  EXPECT_EQ(AcceleratorKeys(kCmdPrint), std::vector<std::string>{"Ctrl+P"});  // as it always was
}

// Only the length and the dashes are checked, since the digits depend on the day of the run.
TEST(PrintCommandTables, TodaysDateIsAnIsoDate) {
  const std::string date = TodaysDate();
  ASSERT_EQ(date.size(), 10u);
  EXPECT_EQ(date[4], '-');
  EXPECT_EQ(date[7], '-');
}

}  // namespace
}  // namespace editor
