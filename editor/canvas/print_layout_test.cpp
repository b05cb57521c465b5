/*
 * Checks the placement arithmetic and the header text directly, then whole print runs against a
 * fake port and printer. PrintingPort hands out its own RecordingPrinter, which stores each
 * drawing call, so a test can read back what PrintLayout drew after the job has ended. The fake
 * page is 4800 x 6600, the same as in the first row of the placement table, so the expected
 * numbers of the full run can be looked up there.
 */
#include "editor/canvas/print_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace editor {
namespace {

TEST(PrintLayout, PlacementTable) {
  struct Case {
    const char* name;
    int32_t cw, ch, pw, ph;
    int32_t v, g, x0, y0, headerY;
  };
  // In the second row 800/4800 beats 800/6600, so the height limits: both sides become 0.9 x 4800
  // = 4320, leaving (6600 - 4320) / 2 = 1140 at the left and 240 above. In the third row both
  // ratios are 0.1.
  const Case cases[] = {
      {"portrait page, width limits", 800, 400, 4800, 6600, 4320, 2160, 240, 2220, 1110},
      {"landscape page, height limits", 800, 800, 6600, 4800, 4320, 4320, 1140, 240, 120},
      {"same shape as the page", 400, 300, 4000, 3000, 3600, 2700, 200, 150, 75},
      // 0.9f x 15 = 13.4999996 gives 13 where 0.9 x 15 = 13.5 would give 14; y0 = round(1.5) = 2.
      {"single-precision 90 %, centring half to even", 15, 15, 15, 16, 13, 13, 1, 2, 1},
  };
  for (const Case& c : cases) {
    const PrintPlacement at = ComputePrintPlacement(c.cw, c.ch, c.pw, c.ph);
    EXPECT_EQ(at.Width, c.v) << c.name;
    EXPECT_EQ(at.Height, c.g) << c.name;
    EXPECT_EQ(at.X, c.x0) << c.name;
    EXPECT_EQ(at.Y, c.y0) << c.name;
    EXPECT_EQ(at.HeaderX, c.x0) << c.name;
    EXPECT_EQ(at.HeaderY, c.headerY) << c.name;
  }
  // The width ratio 800/4800 is larger than 400/6600 and becomes the scale.
  EXPECT_DOUBLE_EQ(ComputePrintPlacement(800, 400, 4800, 6600).Scale, 1.0 / 6.0);
}

TEST(PrintLayout, NoPlacementForEmptySizes) {
  // One case each for a zero canvas side, a zero page side, which would otherwise be a divisor,
  // and a negative side. The comparison covers all fields, so the position and scale must be zero
  // too.
  EXPECT_EQ(ComputePrintPlacement(0, 400, 4800, 6600), PrintPlacement{});
  EXPECT_EQ(ComputePrintPlacement(800, 400, 0, 6600), PrintPlacement{});
  EXPECT_EQ(ComputePrintPlacement(800, -1, 4800, 6600), PrintPlacement{});
}

TEST(PrintLayout, HeaderNamesTheLayoutWithoutFolderOrExtension) {
  EXPECT_EQ(PrintHeaderText("/home/ann/roomvale/layouts/kitchen.dat"), "Roomvale: kitchen");
  // Backslashes separate folders on every platform, and only the last extension goes, so ".v2"
  // survives.
  EXPECT_EQ(PrintHeaderText("layouts\\Living Room.v2.dat"), "Roomvale: Living Room.v2");
  EXPECT_EQ(PrintHeaderText("plain"), "Roomvale: plain");
  EXPECT_EQ(PrintHeaderText(""), "Roomvale: ");
}

struct RecordingPrinter : common::PrinterPort {
  int32_t PageWidth() const override { return 4800; }
  int32_t PageHeight() const override { return 6600; }
  int32_t LineHeight() const override { return 100; }
  void Text(int32_t x, int32_t y, const std::string& text) override { texts.push_back({x, y, text}); }
  void Image(int32_t x, int32_t y, int32_t width, int32_t height, const common::PixelImage& image) override {
    images.push_back({x, y, width, height, image});
  }
  void Frame(int32_t x, int32_t y, int32_t width, int32_t height, int32_t penWidth, int32_t color) override {
    frames.push_back({x, y, width, height, penWidth, color});
  }
  void NewPage() override { ++newPages; }

  struct TextCall {
    int32_t x, y;
    std::string text;
  };
  // Holds its own copy of the pixels, since PrintFitPage passes a temporary image that is gone
  // once the call returns.
  struct ImageCall {
    int32_t x, y, w, h;
    common::PixelImage image;
  };
  struct FrameCall {
    int32_t x, y, w, h, pen, color;
  };
  std::vector<TextCall> texts;
  std::vector<ImageCall> images;
  std::vector<FrameCall> frames;
  int newPages = 0;
};

struct PrintingPort : common::UiPort {
  // The request is recorded even when the dialog is cancelled. The returned pointer refers to a
  // member, so it stays valid as long as the port does.
  common::PrinterPort* BeginPrint(const common::PrintRequest& request) override {
    requests.push_back(request);
    return cancel ? nullptr : &printer;
  }
  void EndPrint() override { ++ended; }
  bool cancel = false;
  RecordingPrinter printer;
  std::vector<common::PrintRequest> requests;
  int ended = 0;
};

TEST(PrintLayout, PrintsTopLeftOfSurfaceFramedWithHeader) {
  common::PixelImage surface(1000, 600, 0xFFFFFFFFu);
  surface.At(0, 0) = 0xFF123456u;
  // The last pixel of the printed part. It arrives at (799, 399) only if the copy steps 1000
  // pixels per row in the surface and 800 in the part.
  surface.At(799, 399) = 0xFF654321u;
  surface.At(800, 0) = 0xFF000000u;  // beyond the control's width: not printed
  PrintingPort port;
  ASSERT_TRUE(PrintLayout(port, {&surface, 800, 400, "layouts/den.dat", false}));
  ASSERT_EQ(port.requests.size(), 1u);
  EXPECT_FALSE(port.requests[0].Landscape);
  EXPECT_FALSE(port.requests[0].OfferPageRange);
  EXPECT_EQ(port.requests[0].DocumentName, "den");
  ASSERT_EQ(port.printer.images.size(), 1u);
  const auto& image = port.printer.images[0];
  // The first row of the placement table again: 800 x 400 on a 4800 x 6600 page.
  EXPECT_EQ(std::vector<int32_t>({image.x, image.y, image.w, image.h}), std::vector<int32_t>({240, 2220, 4320, 2160}));
  ASSERT_EQ(image.image.Width, 800);
  ASSERT_EQ(image.image.Height, 400);
  EXPECT_EQ(image.image.At(0, 0), 0xFF123456u);
  EXPECT_EQ(image.image.At(799, 399), 0xFF654321u);
  ASSERT_EQ(port.printer.frames.size(), 1u);
  const auto& frame = port.printer.frames[0];
  EXPECT_EQ(std::vector<int32_t>({frame.x, frame.y, frame.w, frame.h, frame.pen, frame.color}),
            std::vector<int32_t>({240, 2220, 4320, 2160, 5, 0}));
  ASSERT_EQ(port.printer.texts.size(), 1u);
  EXPECT_EQ(port.printer.texts[0].x, 240);
  EXPECT_EQ(port.printer.texts[0].y, 1110);
  EXPECT_EQ(port.printer.texts[0].text, "Roomvale: den");
  // The job starts on its only page, so no further one may be requested.
  EXPECT_EQ(port.printer.newPages, 0);
  EXPECT_EQ(port.ended, 1);
}

TEST(PrintLayout, ControlLargerThanSurfaceIsClipped) {
  common::PixelImage surface(100, 50, 0xFFFFFFFFu);
  PrintingPort port;
  // Only the pixels handed over shrink to 100 x 50; the placement is still computed from the 400 x
  // 400 control size.
  ASSERT_TRUE(PrintLayout(port, {&surface, 400, 400, "a.dat", true}));
  ASSERT_EQ(port.printer.images.size(), 1u);
  EXPECT_EQ(port.printer.images[0].image.Width, 100);
  EXPECT_EQ(port.printer.images[0].image.Height, 50);
}

TEST(PrintLayout, CancelledDialogPrintsNothing) {
  common::PixelImage surface(10, 10);
  PrintingPort port;
  port.cancel = true;
  EXPECT_FALSE(PrintLayout(port, {&surface, 10, 10, "a.dat", true}));
  // Without a job there is nothing to end, so EndPrint must not be called.
  EXPECT_EQ(port.ended, 0);
  EXPECT_TRUE(port.printer.images.empty());
  EXPECT_TRUE(port.printer.texts.empty());
}

}  // namespace
}  // namespace editor
