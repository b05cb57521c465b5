#pragma once
// The texts of the model information (View > Model Info, render-scene --info) and of the measuring
// tool, in the units the user reads: the editor's feet and inches, metres, or millimetres.
//
// How long a model unit is depends on where the model came from. A scene holds the editor's item
// coordinates, drawn at 20 pixels per foot (the editor's scale at 100 %), so one unit is 1/20 ft
// (15.24 mm); the sphere is taken as a scene. Mesh files carry no unit of their own, and STL, OBJ,
// PLY, OFF and 3MF files are written in millimetres by nearly every program that makes them; glTF
// files are in metres by their format's rule.

#include <cstdint>
#include <string>

#include "viewer/scene/mesh.h"
#include "viewer/scene/model_info.h"

namespace viewer {

// The values of the setting Units.
enum ViewerUnits : int32_t { kUnitsFeetInches = 0, kUnitsMetres = 1, kUnitsMillimetres = 2 };

// Millimetres per model unit for the file shown under fileName ("<sphere>" included).
double MillimetresPerUnit(const std::string& fileName);

// A length in the units: the editor's "2' 10\"" (whole inches) or "0.86 m" (whole centimetres),
// or "12.35 mm" (hundredths); any other value of units reads as feet and inches.
std::string LengthText(double millimetres, int32_t units);

// The model information of the file fileName, a line for each fact, lines ended by CR LF.
std::string ModelInfoText(const ModelInfo& info, const std::string& fileName, int32_t units);

// A measured distance from a to b (model coordinates, Orig): "Distance: 1' 5\"   dx: 1' 0\"   dy: ..."
std::string MeasureText(const Vec3f& a, const Vec3f& b, const std::string& fileName, int32_t units);

}  // namespace viewer
