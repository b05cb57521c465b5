/*
 * Turns model sizes, counts and measured points into text for the user. The extension of the file
 * name decides how many millimetres a model unit is; values shown in the user's units are scaled
 * to millimetres with that factor first and only then converted. No state is kept between calls,
 * so they may come in any order.
 */
#include "viewer/shell/model_report.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "common/program_folder.h"
#include "editor/document/unit_text.h"

namespace viewer {
namespace {

constexpr double kMillimetresPerFoot = 304.8;

bool HasExtension(const std::string& fileName, const char* extension) {
  return common::EqualsIgnoringCase(std::filesystem::path(fileName).extension().string(), extension);
}

// The extension is compared without regard to case, so "part.STL" counts as a mesh file; a name
// without an extension does not.
bool IsMeshFile(const std::string& fileName) {
  for (const char* e : {".stl", ".stla", ".stlb", ".obj", ".ply", ".off", ".3mf", ".gltf", ".glb"})
    if (HasExtension(fileName, e)) return true;
  return false;
}

// A plain number with up to six significant digits and no exponent below 10^15: "6", "0.166667",
// "31415.9", "1234567".
std::string PlainNumber(double v) {
  // Infinity and NaN must leave here, because the cast to int below has no defined result for
  // them.
  if (!std::isfinite(v)) return "?";
  char text[64];
  const double magnitude = std::fabs(v);
  // Zero takes this branch because log10(0) is minus infinity.
  if (magnitude >= 1e6 || magnitude == 0) {
    std::snprintf(text, sizeof text, "%.0f", v);
  } else {
    // The decimals fill the number up to six significant digits: for 15.24 floor(log10) is 1, so 4
    // decimals give "15.2400"; for 1/6 it is -1, so 6 decimals give "0.166667".
    const int digits = std::max(0, 5 - static_cast<int>(std::floor(std::log10(magnitude))));
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    std::string s = text;
    // Zeros are cut only behind a decimal point; without this test "100000" would shrink to "1".
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
    return s;
  }
  return text;
}

std::string Fixed2(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// An area or volume (power 2 or 3 of a length in millimetres) in the square or cubic form of units.
std::string PowerText(double millimetresToThePower, int power, int32_t units) {
  const char* sign = power == 2 ? "\u00b2" : "\u00b3";
  switch (units) {
    case kUnitsMetres: return Fixed2(millimetresToThePower / std::pow(1000.0, power)) + " m" + sign;
    case kUnitsMillimetres: return Fixed2(millimetresToThePower) + " mm" + sign;
    // An area of 2800 square units in a scene arrives as 650321.28 square millimetres and, divided
    // by 304.8 squared, reads "7.00 sq ft".
    default:
      return Fixed2(millimetresToThePower / std::pow(kMillimetresPerFoot, power)) + (power == 2 ? " sq ft" : " cu ft");
  }
}

std::string Count(int64_t n) { return std::to_string(n); }

}  // namespace

double MillimetresPerUnit(const std::string& fileName) {
  // This test must come before IsMeshFile, which also accepts the two glTF extensions and would
  // give them 1 mm per unit.
  if (HasExtension(fileName, ".gltf") || HasExtension(fileName, ".glb")) return 1000.0;
  if (IsMeshFile(fileName)) return 1.0;
  return kMillimetresPerFoot / 20.0;
}

std::string LengthText(double millimetres, int32_t units) {
  switch (units) {
    // Both editor functions are given feet, hence the division even for metres.
    case kUnitsMetres: return editor::MetresText(millimetres / kMillimetresPerFoot);
    case kUnitsMillimetres: return Fixed2(millimetres) + " mm";
    default: return editor::FeetInchesText(millimetres / kMillimetresPerFoot);
  }
}

std::string ModelInfoText(const ModelInfo& info, const std::string& fileName, int32_t units) {
  const double unit = MillimetresPerUnit(fileName);
  const ModelBounds& b = info.Bounds;
  // Widening the first operand makes the subtraction run in double, so the sizes are not rounded
  // to float again.
  const double size[3] = {static_cast<double>(b.MaxX) - b.MinX, static_cast<double>(b.MaxY) - b.MinY,
                          static_cast<double>(b.MaxZ) - b.MinZ};
  std::string text = "Model: " + fileName + "\r\n";
  text += "Size: " + LengthText(size[0] * unit, units) + " x " + LengthText(size[1] * unit, units) + " x " +
          LengthText(size[2] * unit, units) + "\r\n";
  text += "Size in millimetres: " + Fixed2(size[0] * unit) + " x " + Fixed2(size[1] * unit) + " x " +
          Fixed2(size[2] * unit) + "\r\n";
  text += "Size in model units: " + PlainNumber(size[0]) + " x " + PlainNumber(size[1]) + " x " + PlainNumber(size[2]) +
          " (one unit is " + PlainNumber(unit) + " mm)\r\n";
  text += "Triangles: " + Count(info.Triangles) + "\r\n";
  text += "Distinct points: " + Count(info.DistinctPoints) + "\r\n";
  // The area needs the unit factor twice and the volume below three times, since they grow with
  // the square and the cube of the length.
  text += "Surface area: " + PlainNumber(info.SurfaceArea) + " square units (" +
          PowerText(info.SurfaceArea * unit * unit, 2, units) + ")\r\n";
  if (info.Closed) {
    text += "Enclosed volume: " + PlainNumber(info.Volume) + " cubic units (" +
            PowerText(info.Volume * unit * unit * unit, 3, units) + ")\r\n";
  } else {
    text += "Enclosed volume: none, the mesh is not closed\r\n";
  }
  text += "Open edges: " + Count(info.OpenEdges) + "\r\n";
  text += "Edges shared by more than two triangles: " + Count(info.OverSharedEdges) + "\r\n";
  text += "Degenerate triangles: " + Count(info.DegenerateTriangles) + "\r\n";
  text += "Triangles facing inward: " + Count(info.InwardTriangles) + "\r\n";
  return text;
}

std::string MeasureText(const Vec3f& a, const Vec3f& b, const std::string& fileName, int32_t units) {
  const double unit = MillimetresPerUnit(fileName);
  // Each difference is b minus a, so its sign tells the direction; squaring removes the sign from
  // the distance.
  const double dx = (static_cast<double>(b.x) - a.x) * unit, dy = (static_cast<double>(b.y) - a.y) * unit,
               dz = (static_cast<double>(b.z) - a.z) * unit;
  return "Distance: " + LengthText(std::sqrt(dx * dx + dy * dy + dz * dz), units) + "   dx: " + LengthText(dx, units) +
         "   dy: " + LengthText(dy, units) + "   dz: " + LengthText(dz, units);
}

}  // namespace viewer
