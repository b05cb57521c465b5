// Writes the example files into a folder: three room layouts furnished with the starter library's
// pictures (layouts/*.dat), their scenes as the editor's 3D command writes them plus a small house of
// blocks (scenes/*.3db), and three STL models (stl/*.stla, stl/*.stlb). The files are made through
// the editor's and viewer's own code, so they are always files the programs read.
//
// Usage: make_examples FOLDER

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "common/atomic_file.h"
#include "common/bytes.h"
#include "common/text_field.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"
#include "editor/document/layout_file.h"
#include "editor/export/scene_export.h"
#include "viewer/scene/scene_block.h"
#include "viewer/scene/scene_file.h"

namespace {

namespace fs = std::filesystem;
using editor::LayoutDocument;

// The starter library's entries the examples use: description, picture, width, depth and height in
// inches, as its catalogue lists them.
const std::vector<editor::LibraryEntry> kLibrary = {
    {"Beds", "Queen Bed", "bed-queen.png", 60, 80, 24},
    {"Storage", "Nightstand", "nightstand.png", 20, 16, 24},
    {"Storage", "Wardrobe", "wardrobe.png", 48, 24, 78},
    {"Storage", "Bookcase", "bookcase.png", 36, 12, 72},
    {"Seating", "Sofa", "sofa.png", 84, 36, 34},
    {"Seating", "Armchair", "armchair.png", 32, 34, 34},
    {"Seating", "Dining Chair", "chair-dining.png", 18, 20, 36},
    {"Tables", "Coffee Table", "table-coffee.png", 48, 24, 18},
    {"Tables", "Round Table", "table-round.png", 48, 48, 30},
    {"Tables", "Dining Table", "table-dining.png", 72, 36, 30},
    {"Kitchen", "Refrigerator", "refrigerator.png", 36, 30, 70},
    {"Kitchen", "Range", "range.png", 30, 26, 36},
    {"Kitchen", "Sink Cabinet", "sink-kitchen.png", 36, 24, 36},
    {"Kitchen", "Dishwasher", "dishwasher.png", 24, 24, 34},
    {"Kitchen", "Kitchen Island", "kitchen-island.png", 60, 36, 36},
    {"Bath", "Toilet", "toilet.png", 20, 28, 30},
    {"Bath", "Vanity", "vanity.png", 36, 21, 34},
    {"Bath", "Shower", "shower.png", 36, 36, 80},
    {"Office", "Desk", "desk.png", 60, 30, 30},
    {"Office", "Office Chair", "chair-office.png", 26, 26, 40},
    {"Office", "Filing Cabinet", "filing-cabinet.png", 15, 28, 52},
};

// Canvas pixels a foot at the default scale, where a 1-foot grid cell has as many pixels.
const int32_t kFoot = editor::EditorSettings{}.SF;
constexpr int32_t kWallColor = 0x505050;
constexpr int32_t kCounterColor = 0xC8D8E0;

// Block colours (0x00BBGGRR) of the furniture in 3D, by library category.
int32_t CategoryColor(std::string_view category) {
  if (category == "Beds") return 0xE0C090;
  if (category == "Seating") return 0x4A8A3A;
  if (category == "Tables") return 0x3060A0;
  if (category == "Storage") return 0x285080;
  if (category == "Kitchen") return 0xB0B0B0;
  if (category == "Bath") return 0xF0E0C0;
  return 0x4080C0;
}

// A layout being drawn: positions in feet from the room's top-left corner at (2 ft, 2 ft).
struct Room {
  LayoutDocument doc;
  editor::EditorSettings settings;
  int32_t Px(double feet) const { return static_cast<int32_t>(std::lround((feet + 2) * kFoot)); }

  void Box(double x1, double y1, double x2, double y2, std::string_view desc, int32_t fill, int32_t height,
           bool showDesc) {
    editor::AddDrawnItem(doc, settings, editor::kShapeBox, {Px(x1), Px(y1), Px(x2), Px(y2)});
    editor::LayoutItem& item = doc.Items[static_cast<std::size_t>(doc.ItemCount)];
    common::SetFieldText(item.Desc, desc);
    item.ShowDesc = showDesc ? 1 : 0;
    item.BGTransparent = fill < 0 ? 1 : 0;
    item.BGColor = fill < 0 ? settings.BGColor : fill;
    item.ZHeight = height;
  }
  // A wall 1/2 foot thick from (x1, y1) to (x2, y2), horizontal or vertical.
  void Wall(double x1, double y1, double x2, double y2) {
    if (y1 == y2) Box(x1, y1 - 0.25, x2, y1 + 0.25, "Wall", kWallColor, 96, false);
    else Box(x1 - 0.25, y1, x1 + 0.25, y2, "Wall", kWallColor, 96, false);
  }
  // A room name: a box without fill or border whose description shows in the middle.
  void Label(double x1, double y1, double x2, double y2, std::string_view name) {
    Box(x1, y1, x2, y2, name, -1, 0, true);
    doc.Items[static_cast<std::size_t>(doc.ItemCount)].ShowBorder = 0;
  }
  // A picture of the library with its top-left corner at (x, y) feet.
  void Put(std::string_view desc, double x, double y) {
    for (const editor::LibraryEntry& entry : kLibrary) {
      if (entry.Desc != desc) continue;
      editor::AddLibraryItem(doc, settings, entry, {0, 0}, 0);
      editor::LayoutItem& item = doc.Items[static_cast<std::size_t>(doc.ItemCount)];
      const int32_t dx = Px(x) - item.X1;
      const int32_t dy = Px(y) - item.Y1;
      item.X1 += dx, item.X2 += dx, item.Y1 += dy, item.Y2 += dy;
      // The picture shows in the plan; the fill colour is what the block of the 3D view shows.
      item.BGColor = CategoryColor(entry.Category);
      return;
    }
    std::cerr << "make_examples: no library entry " << desc << "\n";
    std::exit(1);
  }
  void Outline(double w, double d) {
    Wall(0, 0, w, 0);
    Wall(0, d, w, d);
    Wall(0, 0, 0, d);
    Wall(w, 0, w, d);
  }
  // The layout as a user leaves it after saving: nothing selected, no changes pending.
  LayoutDocument Finished() {
    editor::UnselectAll(doc);
    doc.Dirty = 0;
    return doc;
  }
};

// A studio flat of 26 x 18 feet: sleeping corner, living area, kitchenette, dining table and a
// shower room.
LayoutDocument StudioFlat() {
  Room r;
  r.Outline(26, 18);
  r.Wall(18, 0, 18, 8);  // shower room
  r.Wall(18, 8, 21, 8);
  r.Label(18.5, 0.5, 26, 2, "Shower Room");
  r.Put("Shower", 22.5, 0.5);
  r.Put("Toilet", 19, 4);
  r.Put("Vanity", 22.5, 5.5);
  r.Label(0.5, 0.5, 10, 2, "Sleeping");
  r.Put("Queen Bed", 2.5, 1.5);
  r.Put("Nightstand", 0.5, 1.5);
  r.Put("Nightstand", 7.5, 1.5);
  r.Put("Wardrobe", 10.5, 0.5);
  r.Label(0.5, 10, 10, 11.5, "Living");
  r.Put("Sofa", 1, 15);
  r.Put("Coffee Table", 2.5, 12);
  r.Put("Armchair", 8.5, 12);
  r.Put("Bookcase", 0.5, 9);
  r.Label(11, 10, 18, 11.5, "Dining");
  r.Put("Round Table", 12.5, 12.5);
  r.Put("Dining Chair", 11, 13.5);
  r.Put("Dining Chair", 16.5, 13.5);
  r.Put("Refrigerator", 23, 9);
  r.Put("Range", 23.5, 12);
  r.Put("Sink Cabinet", 23, 14.5);
  r.Label(19, 16.5, 26, 18, "Kitchenette");
  return r.Finished();
}

// An office of 30 x 20 feet: four desks, a meeting table, filing cabinets and shelves.
LayoutDocument Office() {
  Room r;
  r.Outline(30, 20);
  r.Wall(20, 0, 20, 12);  // meeting room
  r.Wall(20, 12, 26, 12);
  r.Label(0.5, 17.5, 19, 19.5, "Open Office");
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const double x = 1.5 + 9 * i;
      const double y = 1 + 8 * j;
      r.Put("Desk", x, y);
      r.Put("Office Chair", x + 2, y + 3);
    }
  r.Put("Filing Cabinet", 0.5, 15);
  r.Put("Filing Cabinet", 2, 15);
  r.Put("Bookcase", 15, 18.5);
  r.Label(20.5, 0.5, 29.5, 2, "Meeting Room");
  r.Put("Dining Table", 22, 4);
  for (int i = 0; i < 3; ++i) {
    r.Put("Dining Chair", 22.5 + 2 * i, 2.2);
    r.Put("Dining Chair", 22.5 + 2 * i, 7.3);
  }
  r.Put("Bookcase", 26, 0.5);
  r.Put("Sofa", 22, 16.5);
  r.Put("Coffee Table", 23, 14);
  return r.Finished();
}

// A kitchen of 16 x 14 feet: an L of counters along two walls with the sink, range, dishwasher and
// refrigerator, an island and a table for four.
LayoutDocument Kitchen() {
  Room r;
  r.Outline(16, 14);
  r.Box(0.25, 0.25, 15.75, 2.25, "Counter", kCounterColor, 36, false);
  r.Box(0.25, 2.25, 2.25, 9, "Counter", kCounterColor, 36, false);
  r.Put("Refrigerator", 0.25, 10);
  r.Put("Sink Cabinet", 6, 0.25);
  r.Put("Dishwasher", 9, 0.25);
  r.Put("Range", 12, 0.25);
  r.Put("Kitchen Island", 5.5, 5);
  r.Put("Round Table", 11, 8.5);
  r.Put("Dining Chair", 9.5, 9.5);
  r.Put("Dining Chair", 15, 9.5);
  r.Put("Dining Chair", 12.25, 7);
  r.Put("Dining Chair", 12.25, 12.5);
  r.Label(4, 11.5, 10, 13, "Kitchen");
  return r.Finished();
}

// A cottage of blocks: floor, four walls with a door and windows, a stepped roof and a chimney.
viewer::BlockList Cottage() {
  viewer::BlockList list;
  auto add = [&](int32_t x, int32_t y, int32_t z, int32_t sx, int32_t sy, int32_t sz, int32_t color, const char* desc) {
    viewer::SceneBlock b;
    b.X = x, b.Y = y, b.Z = z, b.SizeX = sx, b.SizeY = sy, b.SizeZ = sz, b.Color = color;
    b.Description = desc;
    list.Blocks.push_back(b);
  };
  add(0, 0, 0, 400, 300, 10, 0x407040, "Garden");
  add(50, 50, 10, 300, 200, 10, 0x8090A0, "Floor");
  add(50, 50, 20, 300, 20, 120, 0x3050B0, "Front wall");
  add(50, 230, 20, 300, 20, 120, 0x3050B0, "Back wall");
  add(50, 70, 20, 20, 160, 120, 0x3050B0, "Left wall");
  add(330, 70, 20, 20, 160, 120, 0x3050B0, "Right wall");
  add(40, 40, 140, 320, 220, 20, 0x202080, "Roof");
  add(70, 70, 160, 260, 160, 20, 0x2020A0, "Roof");
  add(100, 100, 180, 200, 100, 20, 0x2030B0, "Roof");
  add(260, 200, 140, 30, 30, 110, 0x606060, "Chimney");
  add(170, 30, 10, 60, 20, 10, 0xA0A0A0, "Step");
  return list;
}

struct Facet {
  std::array<std::array<float, 3>, 3> v;
};

std::vector<Facet> Pyramid() {
  const std::array<float, 3> a{0, 0, 0}, b{100, 0, 0}, c{100, 100, 0}, d{0, 100, 0}, top{50, 50, 80};
  return {{{a, b, top}}, {{b, c, top}}, {{c, d, top}}, {{d, a, top}}, {{a, c, b}}, {{a, d, c}}};
}

// A torus of 32 x 16 quads, wound so its outside faces the viewer.
std::vector<Facet> Torus() {
  constexpr int kAround = 32, kTube = 16;
  constexpr double kR = 100, kr = 35;
  auto at = [](int i, int j) {
    const double u = 2 * std::numbers::pi * i / kAround, v = 2 * std::numbers::pi * j / kTube;
    return std::array<float, 3>{static_cast<float>((kR + kr * std::cos(v)) * std::cos(u)),
                                static_cast<float>((kR + kr * std::cos(v)) * std::sin(u)),
                                static_cast<float>(kr * std::sin(v))};
  };
  std::vector<Facet> facets;
  for (int i = 0; i < kAround; ++i)
    for (int j = 0; j < kTube; ++j) {
      const auto p = at(i, j), q = at(i + 1, j), r = at(i + 1, j + 1), s = at(i, j + 1);
      facets.push_back({{p, q, r}});
      facets.push_back({{p, r, s}});
    }
  return facets;
}

// A chair: seat, four legs and a back, each an axis-aligned box of 12 facets.
std::vector<Facet> Chair() {
  std::vector<Facet> facets;
  auto box = [&](float x0, float y0, float z0, float x1, float y1, float z1) {
    const std::array<std::array<float, 3>, 8> c = {{{x0, y0, z0},
                                                    {x1, y0, z0},
                                                    {x1, y1, z0},
                                                    {x0, y1, z0},
                                                    {x0, y0, z1},
                                                    {x1, y0, z1},
                                                    {x1, y1, z1},
                                                    {x0, y1, z1}}};
    const int faces[12][3] = {{0, 3, 2}, {0, 2, 1}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                              {2, 3, 7}, {2, 7, 6}, {1, 2, 6}, {1, 6, 5}, {3, 0, 4}, {3, 4, 7}};
    for (const auto& f : faces) facets.push_back({{c[f[0]], c[f[1]], c[f[2]]}});
  };
  box(0, 0, 40, 45, 45, 46);
  for (float x : {0.0f, 40.0f})
    for (float y : {0.0f, 40.0f}) box(x, y, 0, x + 5, y + 5, 40);
  box(0, 40, 46, 45, 45, 95);
  return facets;
}

std::string AsciiStl(const std::string& name, const std::vector<Facet>& facets) {
  std::string text = "solid " + name + "\n";
  for (const Facet& f : facets) {
    text += "  facet normal 0 0 0\n    outer loop\n";
    for (const auto& v : f.v) {
      char line[96];
      std::snprintf(line, sizeof line, "      vertex %.4f %.4f %.4f\n", v[0], v[1], v[2]);
      text += line;
    }
    text += "    endloop\n  endfacet\n";
  }
  return text + "endsolid " + name + "\n";
}

std::string BinaryStl(const std::string& name, const std::vector<Facet>& facets) {
  std::string bytes = "Binary STL: " + name;
  bytes.resize(80, ' ');
  uint8_t word[4];
  common::PutU32(word, static_cast<uint32_t>(facets.size()));
  bytes.append(reinterpret_cast<const char*>(word), 4);
  for (const Facet& f : facets) {
    for (int i = 0; i < 3; ++i) {  // normal, not used by readers that compute it
      common::PutF32(word, 0.0f);
      bytes.append(reinterpret_cast<const char*>(word), 4);
    }
    for (const auto& v : f.v)
      for (float c : v) {
        common::PutF32(word, c);
        bytes.append(reinterpret_cast<const char*>(word), 4);
      }
    bytes.append(2, '\0');
  }
  return bytes;
}

bool Write(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::string error;
  if (!common::WriteFileAtomically(path, bytes, error)) {
    std::cerr << "make_examples: " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: make_examples FOLDER\n";
    return 2;
  }
  const fs::path folder = argv[1];
  bool ok = true;
  const std::vector<std::pair<std::string, LayoutDocument>> layouts = {
      {"studio-flat", StudioFlat()}, {"office", Office()}, {"kitchen", Kitchen()}};
  for (const auto& [name, doc] : layouts) {
    std::error_code ec;
    fs::create_directories(folder / "layouts", ec);
    if (const auto written = editor::WriteLayoutFile(folder / "layouts" / (name + ".dat"), doc); !written) {
      std::cerr << "make_examples: " << written.Reason() << "\n";
      ok = false;
    }
    // The scene as the editor's 3D command writes it, with picture names relative to the scene.
    ok = Write(folder / "scenes" / (name + ".3db"), editor::SceneFileText(doc, 16777215, ".")) && ok;
  }
  ok = Write(folder / "scenes" / "cottage.3db", viewer::SceneFileText(Cottage())) && ok;
  ok = Write(folder / "stl" / "pyramid.stla", AsciiStl("pyramid", Pyramid())) && ok;
  ok = Write(folder / "stl" / "chair.stla", AsciiStl("chair", Chair())) && ok;
  ok = Write(folder / "stl" / "torus.stlb", BinaryStl("torus", Torus())) && ok;
  return ok ? 0 : 1;
}
