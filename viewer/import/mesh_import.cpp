#include "viewer/import/mesh_import.h"

#include "viewer/import/import_formats.h"

#include <assimp/BaseImporter.h>
#include <assimp/MemoryIOWrapper.h>
#include <assimp/importerdesc.h>
#include <assimp/material.h>
#include <assimp/mesh.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>
#include <assimp/Importer.hpp>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <list>
#include <memory>
#include <new>
#include <set>
#include <vector>

#include "common/program_folder.h"
#include "common/regular_file.h"
#include "viewer/scene/build_scene.h"
#include "viewer/scene/corner_join.h"
#include "viewer/scene/mesh_colors.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;

// The largest coordinate magnitude kept, as for STL files: the view sums and halves coordinates as
// 32-bit floats.
constexpr float kCoordinateLimit = 1e30f;

// What assimp may take while it reads, per byte of the files it reads: its own records of the
// vertices and faces, the text formats' lines split into them, and the scene it hands over.
constexpr uint64_t kImportBytesPerFileByte = 12;

uint64_t MeshBytes(uint64_t triangles) {
  const uint64_t perTriangle = 3 * sizeof(MeshPoint) + sizeof(MeshTriangle);
  return triangles > UINT64_MAX / perTriangle ? UINT64_MAX : triangles * perTriangle;
}

int64_t LimitOf(const ImportOptions& options) {
  return options.MemoryLimitBytes >= 0 ? options.MemoryLimitBytes : AvailableMemoryBytes();
}

uint64_t ImportBytes(uint64_t fileBytes) {
  return fileBytes > UINT64_MAX / kImportBytesPerFileByte ? UINT64_MAX : fileBytes * kImportBytesPerFileByte;
}

// Whether assimp may read a file of fileBytes within limit bytes (below 0: no limit is known).
common::Status CheckImportMemory(uint64_t fileBytes, int64_t limit) {
  const uint64_t needed = ImportBytes(fileBytes);
  if (limit < 0 || needed <= static_cast<uint64_t>(limit)) return {};
  return common::Fail("the file of " + common::ByteCountText(fileBytes) + " would need about " +
                      common::ByteCountText(needed) + " of memory to read; " +
                      common::ByteCountText(static_cast<uint64_t>(limit)) + " can be had");
}

// The files of one import, as assimp's IO system: the model itself from memory, and the files it
// names read whole as regular files, only from the model's folder or below it, within a budget.
class ModelFiles : public Assimp::IOSystem {
 public:
  ModelFiles(std::string mainName, std::string_view mainBytes, fs::path folder, uint64_t budget)
      : mainName_(std::move(mainName)), mainBytes_(mainBytes), folder_(std::move(folder)), budget_(budget) {}

  bool Exists(const char* name) const override {
    if (name == nullptr) return false;
    if (mainName_ == name) return true;
    const std::optional<fs::path> path = Allowed(name);
    if (!path && refused_.empty() && !folder_.empty()) refused_ = name;
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
  }

  char getOsSeparator() const override { return '/'; }

  Assimp::IOStream* Open(const char* name, const char* mode) override {
    if (name == nullptr || mode == nullptr || std::string_view(mode).find_first_of("wa+") != std::string_view::npos)
      return nullptr;
    if (mainName_ == name)
      return new Assimp::MemoryIOStream(reinterpret_cast<const uint8_t*>(mainBytes_.data()), mainBytes_.size());
    const std::optional<fs::path> path = Allowed(name);
    if (!path) {
      if (refused_.empty() && !folder_.empty()) refused_ = name;
      return nullptr;
    }
    common::Result<std::string> read = common::ReadRegularFile(*path, budget_);
    if (!read) {
      if (failure_.empty()) failure_ = read.Reason();
      return nullptr;
    }
    budget_ -= read->size();
    held_.push_back(std::move(*read));
    return new Assimp::MemoryIOStream(reinterpret_cast<const uint8_t*>(held_.back().data()), held_.back().size());
  }

  void Close(Assimp::IOStream* stream) override { delete stream; }

  // The first file the model named that lies outside its folder, and the first that could not be read.
  const std::string& Refused() const { return refused_; }
  const std::string& Failure() const { return failure_; }

 private:
  // The path of a file the model names when it lies in the model's folder or below; nothing for a
  // model read from memory, which may name no file.
  std::optional<fs::path> Allowed(const char* name) const {
    if (folder_.empty()) return std::nullopt;
    std::error_code ec;
    fs::path path(name);
    if (path.is_relative()) path = folder_ / path;
    const fs::path real = fs::weakly_canonical(path, ec);
    if (ec) return std::nullopt;
    const fs::path relative = real.lexically_relative(folder_);
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
    return real;
  }

  std::string mainName_;
  std::string_view mainBytes_;
  fs::path folder_;
  uint64_t budget_;
  std::list<std::string> held_;  // the bytes of the other files, alive as long as assimp's streams
  mutable std::string refused_;
  std::string failure_;
};

// assimp's own material for meshes whose file gives none (or names one it does not define): its
// name, or the grey of 0.6 it gives such materials, which is taken as no colour of the file's.
bool IsDefaultMaterial(const aiMaterial& material) {
  aiString name;
  if (material.Get(AI_MATKEY_NAME, name) == AI_SUCCESS && std::string_view(name.C_Str()) == AI_DEFAULT_MATERIAL_NAME)
    return true;
  aiColor4D color;
  return material.Get(AI_MATKEY_BASE_COLOR, color) != AI_SUCCESS &&
         material.Get(AI_MATKEY_COLOR_DIFFUSE, color) == AI_SUCCESS && color.r == 0.6f && color.g == 0.6f &&
         color.b == 0.6f;
}

int32_t ColorRef(float r, float g, float b) {
  auto channel = [](float v) {
    if (!(v > 0)) return 0;
    return v >= 1 ? 255 : static_cast<int>(std::lround(v * 255.0f));
  };
  return channel(r) + 256 * channel(g) + 65536 * channel(b);
}

// The material's colour as a colour value, or -1 when it has none of the file's.
int32_t MaterialColor(const aiScene& scene, unsigned index) {
  if (index >= scene.mNumMaterials || scene.mMaterials[index] == nullptr) return -1;
  const aiMaterial& material = *scene.mMaterials[index];
  if (IsDefaultMaterial(material)) return -1;
  aiColor4D color;
  if (material.Get(AI_MATKEY_BASE_COLOR, color) == AI_SUCCESS ||
      material.Get(AI_MATKEY_COLOR_DIFFUSE, color) == AI_SUCCESS)
    return ColorRef(color.r, color.g, color.b);
  return -1;
}

struct Placed {
  const aiMesh* Mesh;
  aiMatrix4x4 Transform;
};

// Every mesh of every node with the node's whole transform, walked without recursion (a file may nest
// its nodes deeply). Fails when the meshes' triangles, counted over their uses, pass limit.
common::Result<std::vector<Placed>> PlaceMeshes(const aiScene& scene, uint64_t limit, uint64_t& triangles) {
  std::vector<Placed> placed;
  std::vector<std::pair<const aiNode*, aiMatrix4x4>> pending;
  if (scene.mRootNode != nullptr) pending.emplace_back(scene.mRootNode, scene.mRootNode->mTransformation);
  triangles = 0;
  uint64_t nodes = 0;
  while (!pending.empty()) {
    auto [node, transform] = pending.back();
    pending.pop_back();
    if (++nodes > 10'000'000) return common::Fail("it holds more than 10,000,000 nodes");
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
      if (node->mMeshes == nullptr || node->mMeshes[i] >= scene.mNumMeshes) continue;
      const aiMesh* mesh = scene.mMeshes[node->mMeshes[i]];
      if (mesh == nullptr || (mesh->mPrimitiveTypes & aiPrimitiveType_TRIANGLE) == 0) continue;
      triangles += mesh->mNumFaces;
      if (triangles > limit)
        return common::Fail("its meshes, placed as its nodes place them, hold more than " + std::to_string(limit) +
                            " triangles");
      placed.push_back({mesh, transform});
    }
    for (unsigned i = 0; node->mChildren != nullptr && i < node->mNumChildren; ++i)
      if (node->mChildren[i] != nullptr)
        pending.emplace_back(node->mChildren[i], transform * node->mChildren[i]->mTransformation);
  }
  return placed;
}

bool Usable(const aiVector3D& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) <= kCoordinateLimit &&
         std::fabs(v.y) <= kCoordinateLimit && std::fabs(v.z) <= kCoordinateLimit;
}

// The triangles of the placed meshes as the viewer's mesh.
ImportSummary Build(const aiScene& scene, const std::vector<Placed>& placed, uint64_t triangles, Mesh& out) {
  Mesh mesh;
  mesh.YUp = true;
  mesh.Points.reserve(3 * triangles + 1);
  mesh.Triangles.reserve(triangles + 1);
  ImportSummary summary;
  for (const Placed& p : placed) {
    const aiMesh& m = *p.Mesh;
    const int32_t material = MaterialColor(scene, m.mMaterialIndex);
    const aiColor4D* colors = m.mColors[0];
    for (unsigned f = 0; f < m.mNumFaces; ++f) {
      const aiFace& face = m.mFaces[f];
      if (face.mNumIndices != 3 || face.mIndices == nullptr) continue;
      aiVector3D corner[3];
      int32_t color[3] = {0, 0, 0};
      bool usable = true;
      for (int k = 0; k < 3; ++k) {
        const unsigned index = face.mIndices[k];
        if (index >= m.mNumVertices || m.mVertices == nullptr) {
          usable = false;
          break;
        }
        corner[k] = p.Transform * m.mVertices[index];
        usable = usable && Usable(corner[k]);
        if (colors != nullptr) color[k] = ColorRef(colors[index].r, colors[index].g, colors[index].b);
        else if (material >= 0) color[k] = material;
      }
      if (!usable) {
        ++summary.TrianglesSkipped;
        continue;
      }
      MeshTriangle t;
      int32_t* at[3] = {&t.A, &t.B, &t.C};
      int32_t sum[3] = {0, 0, 0};
      for (int k = 0; k < 3; ++k) {
        MeshPoint point;
        point.Pos = point.Orig = Vec3f{corner[k].x, corner[k].y, corner[k].z};
        point.BlockColor = color[k];
        mesh.Points.push_back(point);
        *at[k] = static_cast<int32_t>(mesh.Points.size()) - 1;
        for (int c = 0; c < 3; ++c) sum[c] += (color[k] >> (8 * c)) & 0xFF;
      }
      for (int c = 0; c < 3; ++c) t.BlockColor += static_cast<int32_t>(std::lround(sum[c] / 3.0)) << (8 * c);
      mesh.Triangles.push_back(t);
    }
  }
  summary.Triangles = TriangleCount(mesh);
  SetPointColors(mesh);
  SetTriangleColors(mesh);
  out = std::move(mesh);
  return summary;
}

common::Result<ImportSummary> Import(std::string_view bytes, const std::string& fileName, const fs::path& folder,
                                     Mesh& mesh, const ImportOptions& options) {
  const ImportFormat* format = ImportFormatOf(fileName);
  auto refuse = [&](const std::string& why) {
    return common::Fail("Not a readable model file: " + fileName + ": " + (format ? format->Name : "model") + ": " +
                        why);
  };
  if (format == nullptr) return refuse("not a format read here");
  const int64_t limit = LimitOf(options);
  const uint64_t importBytes = ImportBytes(bytes.size());
  if (const common::Status room = CheckImportMemory(bytes.size(), limit); !room) return refuse(room.Reason());
  const uint64_t room = limit < 0 ? UINT64_MAX : static_cast<uint64_t>(limit) - importBytes;
  try {
    Assimp::Importer importer;
    // Only the importers of the formats named here: a file is never read by another importer that
    // claims to know its content.
    std::vector<Assimp::BaseImporter*> others;
    for (size_t i = 0; i < importer.GetImporterCount(); ++i) {
      const aiImporterDesc* description = importer.GetImporterInfo(i);
      std::string extensions = description && description->mFileExtensions ? description->mFileExtensions : "";
      const std::string own = std::string(format->Extension).substr(1);
      bool keep = false;
      for (std::size_t at = 0; at <= extensions.size();) {
        const std::size_t end = std::min(extensions.find(' ', at), extensions.size());
        keep = keep || common::EqualsIgnoringCase(extensions.substr(at, end - at), own);
        at = end + 1;
      }
      if (!keep) others.push_back(importer.GetImporter(i));
    }
    // Unregistered importers are no longer the importer's to delete.
    for (Assimp::BaseImporter* other : others)
      if (importer.UnregisterLoader(other) == AI_SUCCESS) delete other;
    // The name under which the model is served from memory; its folder is where named files come from.
    const std::string mainName =
        folder.empty() ? fs::path(fileName).filename().string() : (folder / fs::path(fileName).filename()).string();
    auto* files = new ModelFiles(mainName, bytes, folder, room / kImportBytesPerFileByte);
    importer.SetIOHandler(files);  // the importer owns it from here
    const aiScene* scene = importer.ReadFile(mainName, aiProcess_Triangulate | aiProcess_SortByPType);
    if (!files->Refused().empty())
      return refuse("it names " + files->Refused() + ", which lies outside the model's folder");
    if (scene == nullptr) {
      std::string why = importer.GetErrorString();
      if (!files->Failure().empty()) why += why.empty() ? files->Failure() : " (" + files->Failure() + ")";
      return refuse(why.empty() ? "the file could not be read" : why);
    }
    const uint64_t mostTriangles = std::min<uint64_t>(INT32_MAX / 3 - 1, room / MeshBytes(1));
    uint64_t triangles = 0;
    common::Result<std::vector<Placed>> placed = PlaceMeshes(*scene, mostTriangles, triangles);
    if (!placed) {
      if (mostTriangles < INT32_MAX / 3 - 1)
        return refuse(placed.Reason() + ", whose mesh would need more than the " + common::ByteCountText(room) +
                      " of memory that can be had");
      return refuse(placed.Reason());
    }
    if (triangles == 0) return refuse("it holds no triangle");
    Mesh built;
    const ImportSummary summary = Build(*scene, *placed, triangles, built);
    if (summary.Triangles == 0) return refuse("none of its triangles has corners that are finite numbers");
    built.BlocksExt = mesh.BlocksExt;
    mesh = std::move(built);
    return summary;
  } catch (const std::bad_alloc&) {
    return refuse("there is not enough memory to read it");
  } catch (const std::exception& e) {
    return refuse(e.what());
  }
}

// ---- The import in a process of its own
//
// assimp stops the whole program on some damaged files (an abort inside its 3MF reader, found by the
// fuzz target), so the viewer reads through it in a child process: the child runs the import and
// sends the triangles back through a pipe, and a child that dies or gives up is a file that cannot
// be read, while the viewer and the model it shows carry on. The child has a CPU time limit, so a
// file that would keep the reader busy forever ends it too (assimp's binary PLY reader spins on
// some damaged headers).

constexpr uint32_t kReplyRead = 0x4D524459;     // "MRDY": triangles follow
constexpr uint32_t kReplyRefused = 0x4D524546;  // "MREF": a reason follows

// The child's CPU time: 20 seconds and one more for every megabyte of the file, or as options say.
int64_t ReaderSeconds(std::size_t fileBytes, const ImportOptions& options) {
  return options.ReaderSeconds > 0 ? options.ReaderSeconds : 20 + static_cast<int64_t>(fileBytes >> 20);
}

// One triangle as the child sends it: the corners' places and colours, then the triangle's colour.
struct WireTriangle {
  float Corners[9];
  int32_t Colors[4];
};
static_assert(sizeof(WireTriangle) == 52, "the pipe's triangle record is 52 bytes");

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The viewer's end of the pipe. The child's CPU limit ends a reader that keeps busy; a child that
// stops without using the processor (a lock it inherited held by a thread that does not exist in
// it) is given up on at a deadline in real time, a multiple of its CPU time, so the viewer never
// waits for ever.
struct ReplyPipe {
  int Fd = -1;
  std::chrono::steady_clock::time_point Deadline;
  bool TimedOut = false;

  bool Read(void* data, std::size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        TimedOut = true;
        return false;
      }
      pollfd wait{Fd, POLLIN, 0};
      const int ready = ::poll(&wait, 1, static_cast<int>(std::min<int64_t>(left.count(), 60'000)));
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return false;
      if (ready == 0) continue;
      const ssize_t n = ::read(Fd, at, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      at += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }
};

// How long in real time the viewer waits for the child: three times its CPU time and ten seconds,
// room enough for a busy machine, or as options say.
std::chrono::seconds ReaderWallSeconds(std::size_t fileBytes, const ImportOptions& options) {
  return std::chrono::seconds(options.ReaderWaitSeconds > 0 ? options.ReaderWaitSeconds
                                                            : 3 * ReaderSeconds(fileBytes, options) + 10);
}

// The child's side: the import, then its result through fd.
[[noreturn]] void ServeImport(int fd, std::string_view bytes, const std::string& fileName, const fs::path& folder,
                              const ImportOptions& options) {
  // The child dies of what it meets, whatever handlers the program had set (a fuzzer's, Qt's).
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGTERM, SIGPIPE}) std::signal(signal, SIG_DFL);
  struct rlimit cpu {};
  cpu.rlim_cur = cpu.rlim_max = static_cast<rlim_t>(ReaderSeconds(bytes.size(), options));
  ::setrlimit(RLIMIT_CPU, &cpu);
  Mesh mesh;
  const common::Result<ImportSummary> read = Import(bytes, fileName, folder, mesh, options);
  bool sent = true;
  if (!read) {
    const uint64_t header[2] = {kReplyRefused, read.Reason().size()};
    sent = WriteAll(fd, header, sizeof header) && WriteAll(fd, read.Reason().data(), read.Reason().size());
  } else {
    const uint64_t header[3] = {kReplyRead, static_cast<uint64_t>(read->Triangles),
                                static_cast<uint64_t>(read->TrianglesSkipped)};
    sent = WriteAll(fd, header, sizeof header);
    std::vector<WireTriangle> batch;
    batch.reserve(4096);
    for (std::size_t t = 1; sent && t < mesh.Triangles.size(); ++t) {
      const MeshTriangle& tri = mesh.Triangles[t];
      WireTriangle w{};
      const int32_t corners[3] = {tri.A, tri.B, tri.C};
      for (int k = 0; k < 3; ++k) {
        const MeshPoint& p = mesh.Points[static_cast<std::size_t>(corners[k])];
        w.Corners[3 * k] = p.Orig.x, w.Corners[3 * k + 1] = p.Orig.y, w.Corners[3 * k + 2] = p.Orig.z;
        w.Colors[k] = p.BlockColor;
      }
      w.Colors[3] = tri.BlockColor;
      batch.push_back(w);
      if (batch.size() == batch.capacity() || t + 1 == mesh.Triangles.size()) {
        sent = WriteAll(fd, batch.data(), batch.size() * sizeof(WireTriangle));
        batch.clear();
      }
    }
  }
  ::close(fd);
  ::_exit(sent ? 0 : 1);
}

// The viewer's side: the child's triangles as the mesh, or why there are none.
common::Result<ImportSummary> ReceiveImport(ReplyPipe& pipe, const std::string& fileName, const ImportOptions& options,
                                            Mesh& mesh) {
  const ImportFormat* format = ImportFormatOf(fileName);
  auto refuse = [&](const std::string& why) {
    return common::Fail("Not a readable model file: " + fileName + ": " + (format ? format->Name : "model") + ": " +
                        why);
  };
  uint64_t kind = 0;
  if (!pipe.Read(&kind, sizeof kind)) return refuse("the reader stopped on the file's content");
  if (kind == kReplyRefused) {
    uint64_t length = 0;
    if (!pipe.Read(&length, sizeof length) || length > (uint64_t{1} << 20)) return refuse("the reader stopped");
    std::string reason(length, '\0');
    if (!pipe.Read(reason.data(), reason.size())) return refuse("the reader stopped");
    return common::Fail(reason);
  }
  uint64_t counts[2] = {0, 0};
  if (kind != kReplyRead || !pipe.Read(counts, sizeof counts) || counts[0] == 0 || counts[0] > INT32_MAX / 3 - 1)
    return refuse("the reader stopped on the file's content");
  const int64_t limit = LimitOf(options);
  if (limit >= 0 && MeshBytes(counts[0]) > static_cast<uint64_t>(limit))
    return refuse("its mesh of " + std::to_string(counts[0]) + " triangles would need " +
                  common::ByteCountText(MeshBytes(counts[0])) + " of memory; " +
                  common::ByteCountText(static_cast<uint64_t>(limit)) + " can be had");
  Mesh built;
  built.YUp = true;
  built.Triangles.reserve(counts[0] + 1);
  CornerJoin corners(3 * counts[0]);
  std::vector<WireTriangle> batch(4096);
  for (uint64_t done = 0; done < counts[0];) {
    const std::size_t n = static_cast<std::size_t>(std::min<uint64_t>(batch.size(), counts[0] - done));
    if (!pipe.Read(batch.data(), n * sizeof(WireTriangle))) return refuse("the reader stopped on the file's content");
    for (std::size_t i = 0; i < n; ++i) {
      const WireTriangle& w = batch[i];
      for (int k = 0; k < 3; ++k)
        corners.Add(Vec3f{w.Corners[3 * k], w.Corners[3 * k + 1], w.Corners[3 * k + 2]}, w.Colors[k]);
      MeshTriangle t;
      t.BlockColor = w.Colors[3];
      built.Triangles.push_back(t);
    }
    done += n;
  }
  corners.Finish(built);
  SetTriangleColors(built);
  built.BlocksExt = mesh.BlocksExt;
  mesh = std::move(built);
  ImportSummary summary;
  summary.Triangles = static_cast<int64_t>(counts[0]);
  summary.TrianglesSkipped = static_cast<int64_t>(counts[1]);
  return summary;
}

common::Result<ImportSummary> ImportIsolated(std::string_view bytes, const std::string& fileName,
                                             const fs::path& folder, Mesh& mesh, const ImportOptions& options) {
  const ImportFormat* format = ImportFormatOf(fileName);
  auto refuse = [&](const std::string& why) {
    return common::Fail("Not a readable model file: " + fileName + ": " + (format ? format->Name : "model") + ": " +
                        why);
  };
  int fds[2];
  if (::pipe(fds) != 0) return refuse(std::string("no pipe to the reader: ") + std::strerror(errno));
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]), ::close(fds[1]);
    return refuse(std::string("the reader could not be started: ") + std::strerror(errno));
  }
  if (child == 0) {
    ::close(fds[0]);
    ServeImport(fds[1], bytes, fileName, folder, options);
  }
  ::close(fds[1]);
  common::Result<ImportSummary> read = common::Fail("");
  ReplyPipe pipe{fds[0], std::chrono::steady_clock::now() + ReaderWallSeconds(bytes.size(), options)};
  try {
    read = ReceiveImport(pipe, fileName, options, mesh);
  } catch (const std::bad_alloc&) {
    read = refuse("there is not enough memory to hold its mesh");
  }
  ::close(fds[0]);
  if (pipe.TimedOut) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (pipe.TimedOut)
    return refuse("the reader did not answer within " +
                  std::to_string(ReaderWallSeconds(bytes.size(), options).count()) + " seconds");
  if (!read && WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return refuse(signal == SIGXCPU || signal == SIGKILL
                      ? "the reader was still at it after " + std::to_string(ReaderSeconds(bytes.size(), options)) +
                            " seconds of work"
                      : "the reader stopped on a damaged part of the file (signal " + std::to_string(signal) + ")");
  }
  return read;
}

}  // namespace

common::Result<ImportSummary> LoadImportedMesh(const std::string& fileName, Mesh& mesh, const ImportOptions& options) {
  // The file's size decides whether it can be read at all, before a byte of it is taken.
  const ImportFormat* format = ImportFormatOf(fileName);
  const std::string prefix = "Not a readable model file: ";
  common::Result<common::RegularFile> file = common::RegularFile::Open(fileName);
  if (!file) return common::Fail(prefix + file.Reason());
  const int64_t limit = LimitOf(options);
  if (const common::Status room = CheckImportMemory(file->Size(), limit); !room)
    return common::Fail(prefix + fileName + ": " + (format ? format->Name : "model") + ": " + room.Reason());
  const uint64_t readLimit =
      limit < 0 ? common::kDefaultReadLimit : static_cast<uint64_t>(limit) / kImportBytesPerFileByte;
  common::Result<std::string> bytes = common::ReadRegularFile(fileName, std::max<uint64_t>(readLimit, 1));
  if (!bytes) return common::Fail(prefix + bytes.Reason());
  std::error_code ec;
  fs::path folder = fs::weakly_canonical(fs::absolute(fs::path(fileName), ec).parent_path(), ec);
  if (ec || folder.empty()) folder = fs::path(fileName).parent_path();
  return ImportIsolated(*bytes, fileName, folder, mesh, options);
}

common::Result<ImportSummary> ParseImportedMesh(std::string_view bytes, const std::string& fileName, Mesh& mesh,
                                                const ImportOptions& options) {
  return ImportIsolated(bytes, fileName, fs::path(), mesh, options);
}

std::string ImportNote(const ImportSummary& summary) {
  if (summary.TrianglesSkipped == 0) return {};
  return std::to_string(summary.TrianglesSkipped) + " of " +
         std::to_string(summary.Triangles + summary.TrianglesSkipped) +
         " triangles skipped for a corner that is not a finite number or lies beyond 1e30";
}

}  // namespace viewer
