// The import module: each format read from a small file written here, drawn as the same triangles
// written as a binary STL file are; colours of the file; refusals of damaged and hostile files.

#include "viewer/import/mesh_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "viewer/render/pipeline.h"
#include "viewer/render/view_transform.h"
#include "viewer/render/viewer_settings.h"
#include "viewer/scene/model_shapes_test.h"
#include "viewer/stl/stl_reader.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;
using testing::Corners;

// A box and a roof over it: the faces turn every way, none of them at the same depth as another.
std::vector<Corners> House() {
  // The box spans 0 to 20, 0 to 10 and 0 to 6. All coordinates here must stay whole numbers,
  // because the writers below print them through Num, which drops fractions.
  std::vector<Corners> t = testing::BoxTriangles({0, 0, 0}, {20, 10, 6});
  const Vec3f a{0, 0, 6}, b{20, 0, 6}, c{20, 10, 6}, d{0, 10, 6}, e{3, 5, 11}, f{17, 5, 11};
  // Points a to d are the box's own top corners, so Index gives roof and box the same points
  // there. Each triangle's corners run counter-clockwise seen from outside: {a, b, f} has the
  // normal (0, -100, 100), up and away from the house. With the box this makes 18 triangles.
  for (const Corners& r : std::vector<Corners>{{a, b, f}, {a, f, e}, {c, d, e}, {c, e, f}, {b, c, f}, {d, a, e}})
    t.push_back(r);
  return t;
}

// The distinct corners of the triangles and, for each triangle, its corners' indices from 0.
struct Indexed {
  std::vector<Vec3f> Points;
  std::vector<std::array<int, 3>> Faces;
};
// Points keep the order in which they are first met and faces the order of the triangles. The
// picture test relies on the face order, as it compares triangle t of one mesh with triangle t of
// the other.
Indexed Index(const std::vector<Corners>& triangles) {
  Indexed out;
  for (const Corners& t : triangles) {
    std::array<int, 3> face{};
    for (int k = 0; k < 3; ++k) {
      const Vec3f& p = t[static_cast<std::size_t>(k)];
      // Corners are joined only when their coordinates compare equal, with no tolerance. The
      // search is linear, which is enough for a model of this size.
      auto at = std::find(out.Points.begin(), out.Points.end(), p);
      // The iterator is taken again from insert, since growing the vector may move its elements
      // and leave the old one invalid.
      if (at == out.Points.end()) at = out.Points.insert(out.Points.end(), p);
      face[static_cast<std::size_t>(k)] = static_cast<int>(at - out.Points.begin());
    }
    out.Faces.push_back(face);
  }
  return out;
}

// The cast cuts towards zero, so 2.5 would be written as "2". Only whole coordinates survive the
// trip through the text formats.
std::string Num(float v) { return std::to_string(static_cast<int>(v)); }

// With an empty mtl no material is named and the file carries no colour. Otherwise the faces use
// the material "red", which is the name the .mtl files written by the tests must define.
std::string Obj(const Indexed& m, const std::string& mtl) {
  std::string s = mtl.empty() ? "" : "mtllib " + mtl + "\nusemtl red\n";
  for (const Vec3f& p : m.Points) s += "v " + Num(p.x) + " " + Num(p.y) + " " + Num(p.z) + "\n";
  // OBJ counts vertices from 1 while Indexed counts from 0, hence the + 1: the face {0, 1, 2}
  // becomes "f 1 2 3".
  for (const auto& f : m.Faces)
    s += "f " + std::to_string(f[0] + 1) + " " + std::to_string(f[1] + 1) + " " + std::to_string(f[2] + 1) + "\n";
  return s;
}

// Gives every vertex the colour blue (0 0 255), so each triangle's mean is blue too. The counts in
// the header must agree with the lines that follow, and the properties must stand in the order in
// which the vertex lines give them.
std::string Ply(const Indexed& m) {
  std::string s = "ply\nformat ascii 1.0\nelement vertex " + std::to_string(m.Points.size()) +
                  "\nproperty float x\nproperty float y\nproperty float z\nproperty uchar red\nproperty uchar green\n"
                  "property uchar blue\nelement face " +
                  std::to_string(m.Faces.size()) + "\nproperty list uchar int vertex_indices\nend_header\n";
  for (const Vec3f& p : m.Points) s += Num(p.x) + " " + Num(p.y) + " " + Num(p.z) + " 0 0 255\n";
  for (const auto& f : m.Faces)
    s += "3 " + std::to_string(f[0]) + " " + std::to_string(f[1]) + " " + std::to_string(f[2]) + "\n";
  return s;
}

std::string Off(const Indexed& m) {
  // The third count is that of the edges, which readers of OFF do not need; it is written as 0.
  std::string s = "OFF\n" + std::to_string(m.Points.size()) + " " + std::to_string(m.Faces.size()) + " 0\n";
  for (const Vec3f& p : m.Points) s += Num(p.x) + " " + Num(p.y) + " " + Num(p.z) + "\n";
  for (const auto& f : m.Faces)
    s += "3 " + std::to_string(f[0]) + " " + std::to_string(f[1]) + " " + std::to_string(f[2]) + "\n";
  return s;
}

std::string Base64(const std::string& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    // Three bytes are packed into 24 bits, the first one highest. Bytes past the end count as 0,
    // but the shift still happens, so the bytes present keep their places.
    for (std::size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0u);
    // A group of n bytes gives n + 1 digits and is filled up to four with '='. For the single byte
    // "M" (0x4D), v is 0x4D0000, the first two digits are 19 and 16, and the output is "TQ==".
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? digits[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// The positions (float32) then the indices (uint32) of a glTF buffer.
std::string GltfBuffer(const Indexed& m) {
  // Every value takes four bytes, so the indices follow the positions without padding and the
  // total length is a multiple of four. GltfJson computes its offsets from this layout and Glb
  // relies on the length; change the three together.
  std::string b;
  uint8_t w[4];
  for (const Vec3f& p : m.Points)
    for (float v : {p.x, p.y, p.z}) common::PutF32(w, v), b.append(reinterpret_cast<char*>(w), 4);
  for (const auto& f : m.Faces)
    for (int i : f) common::PutU32(w, static_cast<uint32_t>(i)), b.append(reinterpret_cast<char*>(w), 4);
  return b;
}

// The uri says where the buffer is: a data URI, or a file name relative to the model. When it is
// empty the key is left out, which in a GLB file means the binary chunk holds the buffer.
std::string GltfJson(const Indexed& m, const std::string& uri) {
  // A point is three floats and a face three 32-bit indices, 12 bytes each. Ten points and 18
  // triangles would give 120 + 216 = 336 bytes, with the indices starting at byte 120.
  const std::size_t positions = m.Points.size() * 12, indices = m.Faces.size() * 12;
  // glTF requires the bounds of the POSITION accessor, so they are gathered here. The mesh must
  // have at least one point: the starting values are far beyond what Num can turn into an int.
  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  for (const Vec3f& p : m.Points) {
    const float c[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
  }
  auto v3 = [](const float* c) { return "[" + Num(c[0]) + "," + Num(c[1]) + "," + Num(c[2]) + "]"; };
  // The base colour is pure green, the 0x00FF00 expected in the picture test. The memory test
  // finds the text "nodes":[{"mesh":0}] in this string and replaces it, so that spelling must not
  // change without the test.
  return std::string(
             "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"mesh\":0}],") +
         "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0},\"indices\":1,\"mode\":4,\"material\":0}]}]," +
         "\"materials\":[{\"pbrMetallicRoughness\":{\"baseColorFactor\":[0,1,0,1]}}]," +
         "\"buffers\":[{\"byteLength\":" + std::to_string(positions + indices) +
         (uri.empty() ? "" : ",\"uri\":\"" + uri + "\"") + "}]," +
         "\"bufferViews\":[{\"buffer\":0,\"byteOffset\":0,\"byteLength\":" + std::to_string(positions) +
         "},"
         "{\"buffer\":0,\"byteOffset\":" +
         std::to_string(positions) + ",\"byteLength\":" + std::to_string(indices) + "}]," +
         "\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":" + std::to_string(m.Points.size()) +
         ",\"type\":\"VEC3\",\"min\":" + v3(lo) + ",\"max\":" + v3(hi) + "}," +
         "{\"bufferView\":1,\"componentType\":5125,\"count\":" + std::to_string(m.Faces.size() * 3) +
         ",\"type\":\"SCALAR\"}]}";
}

std::string Glb(const Indexed& m) {
  // GLB chunks must be a multiple of four bytes long. The JSON is filled up with spaces, which a
  // JSON parser skips; the buffer needs no filling, as it consists of four-byte values.
  std::string json = GltfJson(m, "");
  while (json.size() % 4) json += ' ';
  const std::string bin = GltfBuffer(m);
  // Room for the 12-byte file header. It is filled in last, because it holds the length of the
  // whole file.
  std::string out(12, '\0');
  uint8_t w[4];
  // A chunk is its data's length, its type and the data; the length does not count the eight bytes
  // before the data.
  auto chunk = [&](const std::string& data, uint32_t type) {
    common::PutU32(w, static_cast<uint32_t>(data.size())), out.append(reinterpret_cast<char*>(w), 4);
    common::PutU32(w, type), out.append(reinterpret_cast<char*>(w), 4);
    out += data;
  };
  // The format wants the JSON chunk first and the binary chunk after it.
  chunk(json, 0x4E4F534A);
  chunk(bin, 0x004E4942);
  common::PutU32(reinterpret_cast<uint8_t*>(out.data()), 0x46546C67);
  common::PutU32(reinterpret_cast<uint8_t*>(out.data()) + 4, 2);
  // The total includes the header itself, so it is taken once both chunks are in place.
  common::PutU32(reinterpret_cast<uint8_t*>(out.data()) + 8, static_cast<uint32_t>(out.size()));
  return out;
}

// The CRC-32 that ZIP uses, one bit at a time. The start value of all ones and the final
// complement belong to its definition; empty data gives 0 and "123456789" gives 0xCBF43926.
uint32_t Crc32(const std::string& data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : data) {
    // The cast matters where char is signed: without it a byte of 0x80 or more would be
    // sign-extended and would disturb the upper 24 bits as well.
    crc ^= static_cast<uint8_t>(ch);
    // 0u - (crc & 1u) is a mask: all ones when the lowest bit is set, else 0. The polynomial is
    // thus applied only when a 1 is shifted out, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A ZIP archive of stored (uncompressed) entries, as a 3MF package may be.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries) {
  // The entries and the central directory grow side by side in one pass; the directory is appended
  // once the last entry is written.
  std::string out, directory;
  auto u16 = [](std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF), s += static_cast<char>((v >> 8) & 0xFF);
  };
  // Low half first, and u16 puts the low byte first, so numbers are little-endian as ZIP demands:
  // 0x04034b50 becomes the bytes 50 4B 03 04, which begin with "PK".
  auto u32 = [&](std::string& s, uint32_t v) { u16(s, v & 0xFFFF), u16(s, v >> 16); };
  for (const auto& [name, data] : entries) {
    // Taken before the local header is written, because the directory must point to the start of
    // that header, not to the data.
    const auto offset = static_cast<uint32_t>(out.size());
    const uint32_t crc = Crc32(data), size = static_cast<uint32_t>(data.size());
    // The local header. The method is 0, stored, so the data stands as it is and the same size
    // goes into both the compressed and the uncompressed field.
    u32(out, 0x04034b50), u16(out, 20), u16(out, 0), u16(out, 0), u16(out, 0), u16(out, 0x21);
    u32(out, crc), u32(out, size), u32(out, size), u16(out, static_cast<uint32_t>(name.size())), u16(out, 0);
    out += name + data;
    // The directory's record repeats the checksum, sizes and name length of the local header and
    // ends with the entry's offset. The two must agree, since a reader may use either.
    u32(directory, 0x02014b50), u16(directory, 20), u16(directory, 20), u16(directory, 0), u16(directory, 0);
    u16(directory, 0), u16(directory, 0x21), u32(directory, crc), u32(directory, size), u32(directory, size);
    u16(directory, static_cast<uint32_t>(name.size())), u16(directory, 0), u16(directory, 0), u16(directory, 0);
    u16(directory, 0), u32(directory, 0), u32(directory, offset);
    directory += name;
  }
  // The directory's start has to be noted before it is appended; the end record needs it to lead a
  // reader there.
  const auto at = static_cast<uint32_t>(out.size());
  out += directory;
  // The end record gives the number of entries twice, for this disk and for the whole archive. The
  // field has 16 bits, so at most 65,535 entries fit.
  u32(out, 0x06054b50), u16(out, 0), u16(out, 0), u16(out, static_cast<uint32_t>(entries.size()));
  u16(out, static_cast<uint32_t>(entries.size())), u32(out, static_cast<uint32_t>(directory.size())), u32(out, at),
      u16(out, 0);
  return out;
}

// Builds the model part with one object and wraps it in a package. Triangle indices count from 0,
// so those of Indexed go in unchanged. No colour is written.
std::string ThreeMf(const Indexed& m) {
  std::string model =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<model unit=\"millimeter\" xml:lang=\"en-US\" "
      "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n<resources>\n<object id=\"1\" "
      "type=\"model\">\n"
      "<mesh>\n<vertices>\n";
  for (const Vec3f& p : m.Points)
    model += "<vertex x=\"" + Num(p.x) + "\" y=\"" + Num(p.y) + "\" z=\"" + Num(p.z) + "\"/>\n";
  model += "</vertices>\n<triangles>\n";
  for (const auto& f : m.Faces)
    model += "<triangle v1=\"" + std::to_string(f[0]) + "\" v2=\"" + std::to_string(f[1]) + "\" v3=\"" +
             std::to_string(f[2]) + "\"/>\n";
  // The build item refers to the object by its id, 1, and so places it on the build plate; the two
  // ids must match.
  model += "</triangles>\n</mesh>\n</object>\n</resources>\n<build>\n<item objectid=\"1\"/>\n</build>\n</model>\n";
  // A reader finds the model through the relationship, so its Target must be the third entry's
  // name with a leading slash.
  return Zip({{"[Content_Types].xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Types "
               "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"model\" "
               "ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/></Types>"},
              {"_rels/.rels",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships "
               "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Target=\"/3D/3dmodel.model\" Id=\"rel0\" "
               "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/></Relationships>"},
              {"3D/3dmodel.model", model}});
}

std::string StlOf(const std::vector<Corners>& triangles) {
  // A binary STL file has an 80-byte header, a four-byte count and 50 bytes per triangle: 18
  // triangles make 984 bytes. Whatever is not written below stays 0, the normals and the two
  // closing bytes of each triangle included.
  std::string bytes(84 + 50 * triangles.size(), '\0');
  auto* at = reinterpret_cast<uint8_t*>(bytes.data());
  common::PutI32(at + 80, static_cast<int32_t>(triangles.size()));
  for (std::size_t i = 0; i < triangles.size(); ++i)
    for (int k = 0; k < 3; ++k) {
      const Vec3f& p = triangles[i][static_cast<std::size_t>(k)];
      // The 12 skips the triangle's normal, and each corner takes 12 bytes more. For the second
      // triangle's third corner (i = 1, k = 2) x is at 84 + 50 + 12 + 24 = 170, y at 174 and z at
      // 178.
      common::PutF32(at + 84 + 50 * i + 12 + 12 * k, p.x);
      common::PutF32(at + 84 + 50 * i + 16 + 12 * k, p.y);
      common::PutF32(at + 84 + 50 * i + 20 + 12 * k, p.z);
    }
  return bytes;
}

// The frames of a mesh in each display type and two colour schemes, from the default view and turned.
std::vector<common::PixelImage> Frames(Mesh mesh) {
  // The mesh is taken by value, so the rotations below leave the caller's mesh alone. Three
  // display types, two schemes and two views give 12 frames in a fixed order, which lets two
  // meshes be compared frame by frame.
  std::vector<common::PixelImage> frames;
  for (int32_t display : {1, 2, 3})
    for (int32_t scheme : {0, 2}) {
      ViewerSettings settings;
      settings.DisplayType = display;
      settings.TColorScheme = scheme;
      ViewState view;
      SetDrawingArea(view, 96, 72);
      ResetView(mesh, view);
      Pipeline(mesh, settings, view);
      // Stores a copy, so the first picture is kept when the second Pipeline call works on the
      // same view.
      frames.push_back(view.Frame);
      RotateAboutX(mesh, 0.7f);
      RotateAboutY(mesh, -0.4f);
      Pipeline(mesh, settings, view);
      frames.push_back(view.Frame);
    }
  return frames;
}

// A file that cannot be opened gives an empty string, not an error. In the table of refusals empty
// bytes mean "not written", so a missing fixture shows up there as a reason other than the
// expected one.
std::string Fixture(const std::string& name) {
  std::ifstream in(fs::path(RV_IMPORT_TESTDATA) / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class MeshImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders. What an earlier run left under the same name is removed first.
    folder_ = fs::temp_directory_path() / ("mesh-import-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    // Models go into the "model" subfolder, so that files put directly into folder_ lie outside
    // the model's folder.
    fs::create_directories(folder_ / "model");
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before its path is returned.
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
    return (folder_ / name).string();
  }
  fs::path folder_;
};

TEST_F(MeshImportTest, EachFormatIsTheSamePictureAsItsTrianglesInAnStlFile) {
  const std::vector<Corners> house = House();
  const Indexed m = Index(house);
  // The files that the models name must be there before a model is loaded. Kd 1 0 0 is red,
  // expected below as 0x0000FF: red is the lowest byte of a block colour and blue the highest.
  Write("model/house.mtl", "newmtl red\nKd 1 0 0\n");
  Write("model/house.bin", GltfBuffer(m));
  const struct {
    std::string Name;
    std::string Bytes;
    // A value of -1, as for the 3MF file, leaves the colour unchecked.
    int32_t Color;  // the block colour the file gives, 0 for none
  } files[] = {
      {"model/house.obj", Obj(m, "house.mtl"), 0x0000FF},
      {"model/plain.OBJ", Obj(m, ""), 0},
      {"model/house.ply", Ply(m), 0xFF0000},
      {"model/house.off", Off(m), 0},
      {"model/house.3mf", ThreeMf(m), -1},
      {"model/house.gltf", GltfJson(m, "data:application/octet-stream;base64," + Base64(GltfBuffer(m))), 0x00FF00},
      {"model/external.gltf", GltfJson(m, "house.bin"), 0x00FF00},
      {"model/house.glb", Glb(m), 0x00FF00},
  };
  Mesh stl;
  // The STL reader's mesh is the standard for all the files, so its frames are drawn once, before
  // the loop.
  ASSERT_TRUE(ParseSTLB(StlOf(house), stl));
  const std::vector<common::PixelImage> expected = Frames(stl);
  for (const auto& f : files) {
    SCOPED_TRACE(f.Name);
    Mesh mesh;
    const common::Result<ImportSummary> read = LoadImportedMesh(Write(f.Name, f.Bytes), mesh);
    ASSERT_TRUE(read) << read.Reason();
    EXPECT_EQ(read->Triangles, static_cast<int64_t>(house.size()));
    ASSERT_EQ(TriangleCount(mesh), TriangleCount(stl));
    EXPECT_TRUE(mesh.YUp);
    // Triangles are numbered from 1, up to and including the count.
    for (int64_t t = 1; t <= TriangleCount(mesh); ++t) {
      const MeshTriangle& a = mesh.Triangles[static_cast<std::size_t>(t)];
      const MeshTriangle& b = stl.Triangles[static_cast<std::size_t>(t)];
      // Coordinates are compared, not point indices, so the two readers may number their points
      // differently. The triangles must come in the same order, though.
      ASSERT_EQ(mesh.Points[static_cast<std::size_t>(a.A)].Orig, stl.Points[static_cast<std::size_t>(b.A)].Orig) << t;
      ASSERT_EQ(mesh.Points[static_cast<std::size_t>(a.C)].Orig, stl.Points[static_cast<std::size_t>(b.C)].Orig) << t;
      if (f.Color >= 0) {
        ASSERT_EQ(a.BlockColor, f.Color) << t;
      }
    }
    // The pixels must match even where the block colours differ from the STL's, so a scheme that
    // shows block colours cannot be added to Frames without changing this check.
    const std::vector<common::PixelImage> frames = Frames(mesh);
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i].Pixels, expected[i].Pixels) << "frame " << i;
  }
}

// Damaged and hostile files are refused with a reason, and the mesh shown stays as it was.
TEST_F(MeshImportTest, DamagedAndHostileFilesAreRefusedAndTheMeshStays) {
  const Indexed m = Index(House());
  // Both files exist and are well formed, one folder above the model. The refusals below therefore
  // come from where the files are, not from their being missing or damaged.
  Write("secret.mtl", "newmtl red\nKd 1 0 0\n");
  Write("secret.bin", GltfBuffer(m));
  // Opening a pipe that nobody writes to would normally block, so a loader that opened it like a
  // plain file could hang the test here.
  ASSERT_EQ(::mkfifo((folder_ / "model/pipe.obj").c_str(), 0600), 0);
  std::string truncatedGlb = Glb(m);
  truncatedGlb.resize(truncatedGlb.size() / 2);
  const struct {
    std::string Name;
    std::string Bytes;  // not written when empty
    // A piece of the expected reason. An empty one is found in every string, so those rows ask
    // only for a refusal with the usual beginning. The "model/tmp/" of the absolute name counts on
    // a temporary folder under /tmp.
    std::string Reason;
  } cases[] = {
      {"model/outside.obj", Obj(m, "../secret.mtl"), "outside the model's folder"},
      {"model/outside.gltf", GltfJson(m, "../secret.bin"), "outside the model's folder"},
      // An absolute name is taken inside the model's folder, where there is no such file.
      {"model/absolute.gltf", GltfJson(m, (folder_ / "secret.bin").string()), "model/tmp/"},
      {"model/garbage.ply", "ply\nformat ascii 1.0\nelement vertex 3\nend_header\nthis is no mesh\n", ""},
      {"model/empty.off", "OFF\n0 0 0\n", ""},
      {"model/truncated.glb", truncatedGlb, ""},
      {"model/noise.3mf", std::string(300, 'x'), ""},
      {"model/pipe.obj", "", "a pipe, not a file"},
      {"model/missing.obj", "", "missing.obj"},
      // A damaged 3MF file on which assimp's reader aborts: the reader's process ends, the viewer's not.
      {"model/reader_abort.3mf", Fixture("reader_abort.3mf"), "the reader stopped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The mesh "shown" before each read has four triangles; the count of 4 checked after the
    // refusal would change if a failed read replaced it.
    Mesh mesh = testing::TriangleSoup(testing::TetrahedronTriangles());
    const std::string path = c.Bytes.empty() ? (folder_ / c.Name).string() : Write(c.Name, c.Bytes);
    const common::Result<ImportSummary> read = LoadImportedMesh(path, mesh);
    ASSERT_FALSE(read);
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(read.Reason().rfind("Not a readable model file: ", 0), 0u) << read.Reason();
    EXPECT_NE(read.Reason().find(c.Reason), std::string::npos) << read.Reason();
    EXPECT_EQ(TriangleCount(mesh), 4);
  }
  // A damaged binary PLY file on which assimp's reader spins: it is stopped after its seconds.
  {
    Mesh mesh = testing::TriangleSoup(testing::TetrahedronTriangles());
    ImportOptions quick;
    // With one CPU second the wait in real time defaults to 3 x 1 + 10 = 13 seconds, so the CPU
    // limit is the one expected to end the reader.
    quick.ReaderSeconds = 1;
    const common::Result<ImportSummary> read = ParseImportedMesh(Fixture("reader_spin.ply"), "spin.ply", mesh, quick);
    ASSERT_FALSE(read);
    EXPECT_NE(read.Reason().find("still at it after 1 seconds"), std::string::npos) << read.Reason();
    EXPECT_EQ(TriangleCount(mesh), 4);
    // A reader that does not answer in real time is given up on and ended, whatever its CPU time.
    ImportOptions waiting;
    // Now the other way round: 120 CPU seconds cannot be used up within a wait of one second by a
    // reader that spins on one core, so the wait runs out first.
    waiting.ReaderSeconds = 120;
    waiting.ReaderWaitSeconds = 1;
    const common::Result<ImportSummary> late = ParseImportedMesh(Fixture("reader_spin.ply"), "spin.ply", mesh, waiting);
    ASSERT_FALSE(late);
    EXPECT_NE(late.Reason().find("did not answer within 1 seconds"), std::string::npos) << late.Reason();
    EXPECT_EQ(TriangleCount(mesh), 4);
  }
  // From memory nothing else is read: the materials are left out, the mesh comes.
  Mesh mesh;
  // The same OBJ text is refused when loaded from disk, in the first row of the table. Here the
  // material file is not looked for at all, so the read succeeds and the colour stays 0.
  ASSERT_TRUE(ParseImportedMesh(Obj(m, "../secret.mtl"), "any.obj", mesh));
  EXPECT_EQ(mesh.Triangles[1].BlockColor, 0);
}

TEST_F(MeshImportTest, AFileThatWouldNotFitInMemoryIsRefusedBeforeItIsRead) {
  const std::string obj = Obj(Index(House()), "");
  Mesh mesh = testing::TriangleSoup(testing::TetrahedronTriangles());
  ImportOptions small;
  // The limit is exactly the size of the file, which leaves nothing for the reader's work or for
  // the mesh.
  small.MemoryLimitBytes = static_cast<int64_t>(obj.size());
  const common::Result<ImportSummary> read = LoadImportedMesh(Write("model/house.obj", obj), mesh, small);
  ASSERT_FALSE(read);
  EXPECT_NE(read.Reason().find("of memory"), std::string::npos) << read.Reason();
  EXPECT_EQ(TriangleCount(mesh), 4);
  // A glTF whose one mesh is placed by a million nodes is refused by its triangle count.
  const Indexed m = Index(House());
  // The buffer is embedded as a data URI, because ParseImportedMesh reads no other file.
  std::string json = GltfJson(m, "data:application/octet-stream;base64," + Base64(GltfBuffer(m)));
  std::string nodes = "\"nodes\":[{\"children\":[";
  // Node 0, the scene's only root, gets the children 1 to 100000, and each of them places mesh 0.
  // The text stays under 2 MB while the mesh it describes has 1,800,000 triangles.
  for (int i = 1; i <= 100000; ++i) nodes += std::to_string(i) + (i < 100000 ? "," : "]}");
  for (int i = 1; i <= 100000; ++i) nodes += ",{\"mesh\":0}";
  nodes += "]";
  // If the text were not found, find would give npos and replace would throw, so a change in
  // GltfJson's spelling fails the test instead of passing unnoticed.
  json.replace(json.find("\"nodes\":[{\"mesh\":0}]"), std::strlen("\"nodes\":[{\"mesh\":0}]"), nodes);
  ImportOptions tight;
  // 64 << 20 is 67,108,864 bytes, about 37 for each of the 1,800,000 triangles.
  tight.MemoryLimitBytes = 64 << 20;  // 100,000 x 18 triangles need more than the 64 MB
  const common::Result<ImportSummary> placed = ParseImportedMesh(json, "many.gltf", mesh, tight);
  ASSERT_FALSE(placed);
  EXPECT_NE(placed.Reason().find("triangles"), std::string::npos) << placed.Reason();
}

}  // namespace
}  // namespace viewer
