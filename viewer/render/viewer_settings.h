#pragma once
// The viewer's settings as the renderer and the shell use them during a run. Each member is named
// after its key in cubestead.ini and starts at that key's default.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace viewer {

struct ViewerSettings {
  int32_t Left = 100;
  int32_t Top = 100;
  int32_t Width = 700;
  int32_t Height = 550;
  std::string CurrentFileName = "<sphere>";
  int32_t RotateX = 1;
  int32_t RotateY = 1;
  float Angle = 0.02f;
  int32_t DisplayType = 3;  // 1 points, 2 lines, 3 surfaces
  int32_t DepthSort = 1;
  int32_t BackFace = 1;
  int32_t Gradient = 0;
  int32_t BColor = 0;
  int32_t BackColor = 15128749;
  int32_t LineColor = 65535;
  int32_t PointColor = 255;
  int32_t TriangleColor = 128;
  int32_t ShowLines = 1;
  int32_t AutoScale = 1;
  int32_t PointSize = 2;
  float POV = 1000.0f;
  int32_t ShowData = 0;
  int32_t TColorScheme = 2;
  std::array<int32_t, 16> CustomColors{};
  // Kept after the keys above (written once set): surfaces shaded by a light from the viewer.
  int32_t Shading = 0;
  // Surfaces drawn where they are nearest by a depth test per pixel, instead of only in depth order.
  int32_t DepthBuffer = 0;
  // The view in perspective instead of straight down z.
  int32_t Perspective = 0;
  // The units lengths are read in: 0 feet and inches, 1 metres, 2 millimetres.
  int32_t Units = 0;
  // The files opened last, the latest first (File > Open Recent), at most kMaxRecentFiles.
  std::vector<std::string> RecentFiles;
};

inline constexpr int kMaxRecentFiles = 10;

}  // namespace viewer
