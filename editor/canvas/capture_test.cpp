// Capture of the visible canvas and of a dragged selection, and the capture files.
#include "editor/canvas/capture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/atomic_file.h"
#include "common/bytes.h"
#include "common/temp_folder_test.h"
#include "editor/canvas/bmp_writer.h"
#include "editor/canvas/mouse_test_support.h"

namespace editor {
namespace {

using testing::AddItem;
using testing::MakeItem;
using testing::RecordingPort;
using testing::RecordingSurface;

// Every canvas pixel tells where it is: the low bytes of x and y in red and green, the high bits in blue.
uint32_t PatternPixel(int32_t x, int32_t y) {
  // The canvas is 400 pixels wide and 300 high, so one byte cannot hold a coordinate; blue keeps
  // the bits above the eighth, x in its upper four bits and y in its lower four. Pixel (349, 249)
  // becomes 0xFF5DF910: 349 is 0x15D, which leaves 0x5D in red and 1 in the upper part of blue.
  return 0xFF000000u | (static_cast<uint32_t>(x & 0xFF) << 16) | (static_cast<uint32_t>(y & 0xFF) << 8) |
         static_cast<uint32_t>(((x >> 8) << 4) | (y >> 8));
}

class Capture : public ::testing::Test {
 protected:
  // Googletest builds a new fixture for each test, so items, settings, capture number and recorded
  // sounds start fresh. The folder check uses ADD_FAILURE because the fatal ASSERT macros return
  // from the function and cannot be used in a constructor.
  Capture() {
    settings_.PPC = 25;  // multiples of 25 stay where they are when snapped
    folder_ = common::testing::MakeTempFolder("roomvale-capture-test-");
    if (folder_.empty()) ADD_FAILURE() << "no temporary folder";
    else std::filesystem::create_directories(folder_ / "tempfiles");
    auto surface = std::make_unique<RecordingSurface>(400, 300);
    for (int32_t y = 0; y < 300; ++y)
      for (int32_t x = 0; x < 400; ++x) surface->Image.At(x, y) = PatternPixel(x, y);
    // The raw pointer is taken before the move, which leaves surface null. canvas_ then owns the
    // object, which itself stays where it is, so surface_ remains valid for as long as canvas_
    // keeps it.
    surface_ = surface.get();
    canvas_.Canvas = std::move(surface);
  }
  ~Capture() override { std::filesystem::remove_all(folder_); }

  // Sends one message through the window procedure and then shows its reply, which is how notices
  // reach port_.status. The context is rebuilt for each message, so what a drag carries from one
  // message to the next lives in the fixture's members.
  CanvasReply Send(CanvasMessage kind, int32_t x, int32_t y) {
    MouseContext m{doc_, settings_, drag_, canvas_, port_, folder_};
    const CanvasReply reply = CanvasWindowProc(m, {kind, {x, y}, true, false});
    ShowFeedback(reply, port_);
    return reply;
  }
  void SelectionDrag(CanvasPoint from, CanvasPoint to) {
    Send(CanvasMessage::LeftButtonDown, from.x, from.y);
    Send(CanvasMessage::MouseMove, to.x, to.y);
    // The release is sent at (0, 0), far from the last move. The captures expected below still end
    // at the corner moved to, so the selection must come from the move and not from the release
    // point.
    Send(CanvasMessage::LeftButtonUp, 0, 0);
  }

  std::filesystem::path folder_;
  LayoutDocument doc_;
  EditorSettings settings_;
  DragState drag_;
  CanvasState canvas_;
  RecordingSurface* surface_ = nullptr;
  RecordingPort port_;
};

TEST(CaptureFileNames, NumberHasAtLeastFourDigits) {
  EXPECT_EQ(CaptureFileName(8), "tempfiles/Roomvale_capture_0008.bmp");
  EXPECT_EQ(CaptureFileName(999), "tempfiles/Roomvale_capture_0999.bmp");
  EXPECT_EQ(CaptureFileName(12345), "tempfiles/Roomvale_capture_12345.bmp");
}

TEST_F(Capture, ArmedSelectionDragSavesANumberedBmpOfTheCanvas) {
  AddItem(doc_, MakeItem(kShapeBox, {120, 60, 160, 100}));  // inside the rectangle: must stay unselected
  settings_.DrawMode = kModeSelect;
  settings_.CaptureNumber = 7;
  ArmCapture(drag_, port_);
  EXPECT_EQ(port_.sounds, std::vector<std::string>{"MailBeep"});
  // Dragged from the bottom-right corner to the top-left, so the corners arrive in reverse and
  // must be put in order before the size is worked out.
  SelectionDrag({200, 150}, {100, 50});

  EXPECT_EQ(settings_.CaptureNumber, 8);
  EXPECT_EQ(drag_.CaptureNextSelection, 0);
  EXPECT_EQ(doc_.Items[1].Selected, 0);
  EXPECT_EQ(port_.status[1], "Image of selection copied to clipbard and saved to tempfiles/Roomvale_capture_0008.bmp");
  EXPECT_EQ(port_.sounds, (std::vector<std::string>{"MailBeep", "camera"}));

  ASSERT_EQ(port_.clipboardImages.size(), 1u);
  const common::PixelImage& clip = port_.clipboardImages[0];
  // 200 - 100 + 3 = 103 in width and 150 - 50 + 3 = 103 in height. The picture starts one pixel up
  // and left of the selection, so its last pixel (102, 102) is canvas (201, 151).
  ASSERT_EQ(clip.Width, 103);
  ASSERT_EQ(clip.Height, 103);
  EXPECT_EQ(clip.At(0, 0), PatternPixel(99, 49));
  EXPECT_EQ(clip.At(102, 102), PatternPixel(201, 151));

  const auto file = common::ReadWholeFile(folder_ / "tempfiles" / "Roomvale_capture_0008.bmp");
  ASSERT_TRUE(file.has_value());
  const std::size_t rowSize = 312;  // 103 x 3 = 309, padded to 312
  ASSERT_EQ(file->size(), 54 + rowSize * 103);
  EXPECT_EQ(*file, EncodeBmp24(clip));
  const auto* b = reinterpret_cast<const uint8_t*>(file->data());
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(common::GetU32(b + 2), file->size());
  // Pixels start after the 14-byte file header and the 40-byte info header. The positive height at
  // offset 22 marks rows stored from the bottom up.
  EXPECT_EQ(common::GetU32(b + 10), 54u);
  EXPECT_EQ(common::GetI32(b + 18), 103);
  EXPECT_EQ(common::GetI32(b + 22), 103);
  EXPECT_EQ(common::GetU16(b + 28), 24);
  // The first stored row is the bottom one, canvas y 151; each pixel blue, green, red.
  for (const auto& [row, canvasY] : {std::pair{0, 151}, std::pair{102, 49}}) {
    const uint8_t* at = b + 54 + rowSize * static_cast<std::size_t>(row);
    for (int32_t x = 0; x < 103; ++x) {
      const uint32_t p = PatternPixel(99 + x, canvasY);
      ASSERT_EQ(at[3 * x], static_cast<uint8_t>(p)) << "row " << row << " x " << x;
      ASSERT_EQ(at[3 * x + 1], static_cast<uint8_t>(p >> 8));
      ASSERT_EQ(at[3 * x + 2], static_cast<uint8_t>(p >> 16));
    }
    EXPECT_EQ(at[309], 0);
    EXPECT_EQ(at[310], 0);
    EXPECT_EQ(at[311], 0);
  }
}

TEST_F(Capture, ArmingHoldsForOneDrag) {
  AddItem(doc_, MakeItem(kShapeBox, {120, 60, 160, 100}));
  settings_.DrawMode = kModeSelect;
  ArmCapture(drag_, port_);
  SelectionDrag({200, 150}, {100, 50});
  EXPECT_EQ(settings_.CaptureNumber, 2);  // the first capture of a fresh installation is number 2
  EXPECT_TRUE(std::filesystem::exists(folder_ / "tempfiles" / "Roomvale_capture_0002.bmp"));
  // The same drag again: the first one used up the arming, so this one selects the box, and
  // neither the number nor the clipboard changes.
  SelectionDrag({200, 150}, {100, 50});
  EXPECT_EQ(settings_.CaptureNumber, 2);
  EXPECT_EQ(doc_.Items[1].Selected, 1);
  EXPECT_EQ(port_.clipboardImages.size(), 1u);
}

TEST_F(Capture, FiveDigitNumbersAreWrittenInFull) {
  settings_.CaptureNumber = 12344;
  CaptureSelection(settings_, port_, *surface_, {10, 10, 20, 20}, folder_);
  EXPECT_EQ(settings_.CaptureNumber, 12345);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "tempfiles" / "Roomvale_capture_12345.bmp"));
}

TEST_F(Capture, MarginsBeyondTheCanvasAreBlackAndFarDragsAreCut) {
  // The selection starts at the canvas corner, so the picture starts at (-1, -1): its row 0 and
  // column 0 are margin, and its pixel (1, 1) is canvas (0, 0).
  const common::PixelImage corner = CaptureSelection(settings_, port_, *surface_, {0, 0, 10, 10}, folder_).Picture;
  ASSERT_EQ(corner.Width, 13);
  ASSERT_EQ(corner.Height, 13);
  EXPECT_EQ(corner.At(0, 0), 0xFF000000u);
  EXPECT_EQ(corner.At(5, 0), 0xFF000000u);
  EXPECT_EQ(corner.At(1, 1), PatternPixel(0, 0));
  // A drag that ran far past the canvas (400 x 300 here) keeps to the canvas and its margins.
  const common::PixelImage far =
      CaptureSelection(settings_, port_, *surface_, {350, 250, 30000, -30000}, folder_).Picture;
  // x is cut to 350..400 and y to 0..250, which gives 53 x 253 pixels. The cut is at the canvas
  // width 400, not at the last pixel column 399.
  EXPECT_EQ(far.Width, 400 - 350 + 3);
  EXPECT_EQ(far.Height, 250 + 3);
}

TEST_F(Capture, MissingFolderIsNotReportedAndTheClipboardStillGetsThePicture) {
  std::filesystem::remove_all(folder_ / "tempfiles");
  settings_.CaptureNumber = 7;
  CaptureSelection(settings_, port_, *surface_, {10, 10, 20, 20}, folder_);
  // The number is used up even though no file was written, and the capture does not create the
  // missing folder.
  EXPECT_EQ(settings_.CaptureNumber, 8);
  EXPECT_EQ(port_.clipboardImages.size(), 1u);
  EXPECT_EQ(port_.sounds, std::vector<std::string>{"camera"});
  EXPECT_EQ(port_.beeps, 0);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "tempfiles"));
}

TEST_F(Capture, VisibleAreaGoesToTheClipboard) {
  EXPECT_EQ(CopyLayoutImage(port_, *surface_, {100, 50}, 250, 200), "Image of visible area copied to clipbard");
  ASSERT_EQ(port_.clipboardImages.size(), 1u);
  const common::PixelImage& clip = port_.clipboardImages[0];
  ASSERT_EQ(clip.Width, 250);
  ASSERT_EQ(clip.Height, 200);
  EXPECT_EQ(clip.At(0, 0), PatternPixel(100, 50));
  EXPECT_EQ(clip.At(249, 199), PatternPixel(349, 249));
  EXPECT_EQ(port_.sounds, std::vector<std::string>{"camera"});
  EXPECT_EQ(port_.status[1], "") << "the dispatcher shows the notice";
  EXPECT_EQ(settings_.CaptureNumber, 1);
}

}  // namespace
}  // namespace editor
