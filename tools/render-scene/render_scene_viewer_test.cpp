// The render-scene program's PNG against the viewer's own frame: the viewer is started on the same file
// through its dispatcher, as its window starts it (settings from cubestead.ini, the client area, the
// start-up sequence, a mouse drag for the turn), and the frame it presents must equal the PNG, read
// back by Qt's own decoder, pixel for pixel.

#include <QImage>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tools/cli_support/run_program_test.h"
#include "viewer/render/view_transform.h"
#include "viewer/shell/dispatcher.h"
#include "viewer/shell/viewer_commands.h"
#include "viewer/shell/viewer_port.h"

namespace {

namespace fs = std::filesystem;

// The window as the dispatcher sees it: a client area whose drawing area is width x height, and the
// frames it is given to show.
class FramePort : public viewer::ViewerPort {
 public:
  FramePort(int32_t width, int32_t height) : width_(width), height_(height) {}
  viewer::ClientArea WindowClientArea() override {
    // ShowData off: the drawing area is the client width x (client height - 20 - 65).
    return {width_, height_ + viewer::kStatusBarRoom + 65, false};
  }
  void Present(const common::PixelImage& frame) override { Shown = frame; }
  common::PixelImage Shown;

 private:
  int32_t width_;
  int32_t height_;
};

struct Case {
  std::string name;
  std::string input;  // a file in the scratch folder or "<sphere>"
  int32_t width, height;
  std::string display;  // points, lines, surfaces
  int32_t displayType;
  int32_t scheme;
  int32_t dragX, dragY;                   // the pointer moved by this many pixels with the button held
  std::string ini = {};                   // more lines of the viewer's settings file
  std::vector<std::string> options = {};  // render-scene's options for the same
  int32_t viewCommand = 0;                // a view the viewer is given after its start, before the drag
  int32_t sectionSlider = -1;             // Tools > Section after the view, its slider moved here
};

// The angle of a turn by a drag, in degrees, written so the tool's float angle is the viewer's.
std::string DragDegrees(float radians) {
  std::ostringstream text;
  text.precision(17);
  text << static_cast<double>(radians) * 180.0 / std::numbers::pi;
  return text.str();
}

class RenderSceneViewerTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    folder_ = fs::temp_directory_path() / ("render-scene-viewer-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Two rooms and a table on a floor, in the editor's export form.
    std::ofstream(folder_ / "room.3db", std::ios::binary)
        << "Cubestead\r\n"
           "0, 0, 0, 420,320, 20,16777215, 0, 2, 0, 0, 0, Floor, <no image>\r\n"
           "20,20,20,180,140,90,12632256,0,2,0,0,0,,Bed,/x/images/bed.bmp\r\n"
           "220,40,20,80,80,30,4227327,0,2,0,0,0,,Table,/x/images/table.bmp\r\n"
           "10,250,20,390,10,100,8421504,0,2,0,0,0,,Wall,\r\n";
    // A small pyramid as ASCII STL.
    std::ofstream stl(folder_ / "pyramid.stla", std::ios::binary);
    stl << "solid pyramid\n";
    const float p[5][3] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {50, 50, 80}};
    const int faces[6][3] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}, {0, 2, 1}, {0, 3, 2}};
    for (const auto& f : faces) {
      stl << "facet normal 0 0 0\nouter loop\n";
      for (int v : f) stl << "vertex " << p[v][0] << " " << p[v][1] << " " << p[v][2] << "\n";
      stl << "endloop\nendfacet\n";
    }
    stl << "endsolid pyramid\n";
  }
  void cleanup() { fs::remove_all(folder_); }

  void pngEqualsTheViewersFrame() {
    const std::vector<Case> cases = {
        {"sphere, defaults", "<sphere>", 640, 480, "surfaces", 3, 2, 0, 0},
        {"scene, block colours", (folder_ / "room.3db").string(), 500, 360, "surfaces", 3, 1, 0, 0},
        {"scene, gradient, turned", (folder_ / "room.3db").string(), 400, 300, "surfaces", 3, 0, 25, -40},
        {"scene, outlines, turned", (folder_ / "room.3db").string(), 320, 400, "lines", 2, 2, -60, 15},
        {"STL, points", (folder_ / "pyramid.stla").string(), 300, 200, "points", 1, 2, 0, 0},
        {"STL, surfaces, turned", (folder_ / "pyramid.stla").string(), 256, 256, "surfaces", 3, 0, 0, -70},
        {"sphere, lines, turned", "<sphere>", 333, 217, "lines", 2, 2, 33, 0},
        {"example studio flat, turned", RV_EXAMPLES_DIR "/scenes/studio-flat.3db", 640, 480, "surfaces", 3, 1, -20,
         -50},
        {"example torus, binary STL", RV_EXAMPLES_DIR "/stl/torus.stlb", 500, 400, "surfaces", 3, 0, 0, -40},
        {"scene, shaded, turned",
         (folder_ / "room.3db").string(),
         400,
         300,
         "surfaces",
         3,
         1,
         25,
         -40,
         "Shading=1\n",
         {"--shading"}},
        {"STL, shaded in the gradient, turned",
         (folder_ / "pyramid.stla").string(),
         256,
         256,
         "surfaces",
         3,
         0,
         0,
         -70,
         "Shading=1\n",
         {"--shading"}},
        {"scene by the depth test, turned",
         (folder_ / "room.3db").string(),
         400,
         300,
         "surfaces",
         3,
         1,
         25,
         -40,
         "DepthBuffer=1\n",
         {"--depth-buffer"}},
        {"example office, shaded, by the depth test, turned",
         RV_EXAMPLES_DIR "/scenes/office.3db",
         480,
         360,
         "surfaces",
         3,
         0,
         -30,
         -45,
         "Shading=1\nDepthBuffer=1\n",
         {"--depth-buffer", "--shading"}},
        {"example studio flat at the three-quarter view in perspective, shaded, by the depth test",
         RV_EXAMPLES_DIR "/scenes/studio-flat.3db",
         480,
         360,
         "surfaces",
         3,
         1,
         0,
         0,
         "Shading=1\nDepthBuffer=1\nPerspective=1\n",
         {"--shading", "--depth-buffer", "--perspective", "--view", "three-quarter"},
         viewer::cmd::kViewThreeQuarter},
        {"STL from the front in perspective, turned",
         (folder_ / "pyramid.stla").string(),
         300,
         240,
         "surfaces",
         3,
         0,
         12,
         -20,
         "Perspective=1\n",
         {"--perspective", "--view", "front"},
         viewer::cmd::kViewFront},
        {"scene from the side, lines",
         (folder_ / "room.3db").string(),
         320,
         240,
         "lines",
         2,
         2,
         0,
         0,
         "",
         {"--view", "side"},
         viewer::cmd::kViewSide},
        {"scene cut half way, turned",
         (folder_ / "room.3db").string(),
         400,
         300,
         "surfaces",
         3,
         1,
         25,
         -40,
         "",
         {"--section", "0.5"},
         0,
         viewer::kSectionSteps / 2},
        {"example office cut low at the three-quarter view, shaded, by the depth test",
         RV_EXAMPLES_DIR "/scenes/office.3db",
         480,
         360,
         "surfaces",
         3,
         1,
         0,
         0,
         "Shading=1\nDepthBuffer=1\n",
         {"--shading", "--depth-buffer", "--view", "three-quarter", "--section", "0.3"},
         viewer::cmd::kViewThreeQuarter,
         300},
        {"STL cut near its top in perspective, lines, turned",
         (folder_ / "pyramid.stla").string(),
         300,
         240,
         "lines",
         2,
         0,
         12,
         -20,
         "Perspective=1\n",
         {"--perspective", "--section", "0.875"},
         0,
         875},
    };
    for (const Case& c : cases) {
      // The viewer: its settings file says the display type and colour scheme.
      const fs::path programFolder = folder_ / "viewer";
      fs::remove_all(programFolder);
      fs::create_directories(programFolder);
      std::ofstream(programFolder / "cubestead.ini")
          << "[All]\nDisplayType=" << c.displayType << "\nTColorScheme=" << c.scheme << "\n"
          << c.ini;
      viewer::ViewerApp app;
      viewer::LoadViewerApp(app, programFolder);
      FramePort port(c.width, c.height);
      viewer::OpenViewerWindow(app, port);
      viewer::StartViewer(app, port, {c.input});
      if (c.viewCommand != 0) viewer::RunViewerCommand(app, port, c.viewCommand);
      if (c.sectionSlider >= 0) {
        viewer::RunViewerCommand(app, port, viewer::cmd::kSection);
        viewer::SectionMoved(app, port, c.sectionSlider);
      }
      std::vector<std::string> arguments = {c.input,     (folder_ / "out.png").string(),
                                            "--size",    std::to_string(c.width) + "x" + std::to_string(c.height),
                                            "--display", c.display,
                                            "--scheme",  std::to_string(c.scheme)};
      arguments.insert(arguments.end(), c.options.begin(), c.options.end());
      if (c.dragX != 0 || c.dragY != 0) {
        // Dragging up by dy turns about x by 0.02 dy; dragging left by dx about y by -0.02 dx.
        viewer::DrawingAreaPressed(app, 100, 100);
        viewer::PointerMoved(app, port, 100 + c.dragX, 100 + c.dragY);
        viewer::PointerReleased(app);
        const float aboutX = viewer::kMouseRotationPerPixel * static_cast<float>(-c.dragY);
        const float aboutY = -viewer::kMouseRotationPerPixel * static_cast<float>(-c.dragX);
        if (aboutX != 0) arguments.insert(arguments.end(), {"--rotate-x", DragDegrees(aboutX)});
        if (aboutY != 0) arguments.insert(arguments.end(), {"--rotate-y", DragDegrees(aboutY)});
      }
      const common::PixelImage& frame = port.Shown;
      QCOMPARE(frame.Width, c.width);
      QCOMPARE(frame.Height, c.height);

      const cli::ProgramRun run = cli::RunProgram(RENDER_SCENE_PROGRAM, arguments, folder_);
      QVERIFY2(run.ExitCode == 0, (c.name + ": " + run.Output).c_str());
      const QImage png(QString::fromStdString((folder_ / "out.png").string()));
      QVERIFY2(!png.isNull(), c.name.c_str());
      QCOMPARE(png.width(), c.width);
      QCOMPARE(png.height(), c.height);
      const QImage rgb = png.convertToFormat(QImage::Format_RGB32);
      int differing = 0;
      std::size_t distinct = 0;
      for (int32_t y = 0; y < c.height; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
          if ((rgb.pixel(x, y) | 0xFF000000u) != (frame.At(x, y) | 0xFF000000u)) ++differing;
          if (frame.At(x, y) != frame.At(0, 0)) ++distinct;
        }
      QVERIFY2(differing == 0, (c.name + ": " + std::to_string(differing) + " pixels differ").c_str());
      // The frame shows the model, not only the background.
      QVERIFY2(distinct > 20, c.name.c_str());
    }
  }

 private:
  fs::path folder_;
};

}  // namespace

QTEST_GUILESS_MAIN(RenderSceneViewerTest)
#include "render_scene_viewer_test.moc"
