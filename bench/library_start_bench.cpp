// The editor's start with a long image library catalogue: the time from the start of the process until
// the main window has painted with "All" shown, and the process's peak memory, for a catalogue of
// `lines` entries and, side by side in the same run, for a catalogue with only its heading. Each start
// is a process of its own (this program started again with --start-window), so the peak memory
// of one start is not mixed with another's. Runs headless (offscreen).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/temp_folder_test.h"
#include "editor/shell/qt/main_window.h"

namespace {

constexpr char kChildFlag[] = "--start-window";

// The pictures the catalogue names, drawn once: the starter library's kind of small drawings.
const char* const kPictures[] = {"bed.png", "sofa.png", "table.png", "chair.png", "desk.png"};

// A program folder whose catalogue has `lines` entries in `categories` categories (or only its
// heading), each naming one of five pictures of the images folder, or a missing one for every tenth.
void WriteProgramFolder(const std::filesystem::path& folder, int64_t lines, int64_t categories) {
  std::filesystem::create_directories(folder / "files");
  std::filesystem::create_directories(folder / "images");
  QImage picture(400, 300, QImage::Format_RGB32);
  picture.fill(QColor(120, 140, 200));
  for (const char* name : kPictures) picture.save(QString::fromStdString((folder / "images" / name).string()));
  std::ofstream out(folder / "files/library.txt", std::ios::binary);
  out << "Category,Description,Width (in),Depth (in),Height (in),Image\r\n";
  for (int64_t i = 0; i < lines; ++i) {
    out << "Category " << i % categories << ",Piece number " << (i * 7919) % lines << ',' << 18 + i % 60 << ','
        << 20 + i % 50 << ",30," << (i % 10 == 9 ? std::string("missing.png") : std::string(kPictures[i % 5]))
        << "\r\n";
  }
}

struct StartFigures {
  double Seconds = 0;  // from the start of the process until the window has painted
  double PeakMiB = 0;  // the process's peak resident memory
  bool Ok = false;
};

// Starts this program again as a window on folder and waits until it has painted and ended.
StartFigures StartWindowProcess(const std::filesystem::path& folder) {
  StartFigures figures;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return figures;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) return figures;
  if (child == 0) {
    ::close(pipeEnds[0]);
    ::dup2(pipeEnds[1], 3);
    ::execl("/proc/self/exe", "library_start_bench", kChildFlag, folder.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  char painted = 0;
  const bool read = ::read(pipeEnds[0], &painted, 1) == 1;
  figures.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::close(pipeEnds[0]);
  int status = 0;
  struct rusage usage {};
  if (::wait4(child, &status, 0, &usage) != child) return figures;
  figures.Ok = read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  figures.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return figures;
}

// The child: the window as the program makes it, shown and painted; then one byte to descriptor 3.
int RunWindow(int argc, char** argv, const char* folder) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  editor::MainWindow window{std::filesystem::path(folder)};
  window.show();
  (void)window.grab();  // paints every control, the library panel's pictures in view among them
  QCoreApplication::processEvents();
  const bool written = ::write(3, "p", 1) == 1;
  // Leave without closing: the close would save the session and settings, which is not start-up.
  ::_exit(written ? 0 : 1);
}

void BM_EditorStartWithLibrary(benchmark::State& state) {
  const int64_t lines = state.range(0);
  const int64_t categories = state.range(1);
  double emptySeconds = 0, fullSeconds = 0, emptyMiB = 0, fullMiB = 0;
  int runs = 0;
  for (auto _ : state) {
    // Fresh folders for each start: the last start's session, lock and run marker play no part.
    const std::filesystem::path work = common::testing::MakeTempFolder("rv-library-start-bench-");
    if (work.empty()) {
      state.SkipWithError("no temporary folder");
      return;
    }
    WriteProgramFolder(work / "empty", 0, 1);
    WriteProgramFolder(work / "full", lines, categories);
    const StartFigures empty = StartWindowProcess(work / "empty");
    const StartFigures full = StartWindowProcess(work / "full");
    std::filesystem::remove_all(work);
    if (!empty.Ok || !full.Ok) {
      state.SkipWithError("the editor's window did not start");
      return;
    }
    state.SetIterationTime(full.Seconds);
    emptySeconds += empty.Seconds;
    fullSeconds += full.Seconds;
    emptyMiB += empty.PeakMiB;
    fullMiB += full.PeakMiB;
    ++runs;
  }
  if (runs == 0) return;
  state.counters["empty_start_s"] = emptySeconds / runs;
  state.counters["start_s"] = fullSeconds / runs;
  state.counters["start_ratio"] = fullSeconds / emptySeconds;
  state.counters["empty_peak_MiB"] = emptyMiB / runs;
  state.counters["peak_MiB"] = fullMiB / runs;
  state.counters["extra_MiB"] = (fullMiB - emptyMiB) / runs;
  state.counters["extra_bytes_per_entry"] = (fullMiB - emptyMiB) / runs * 1024.0 * 1024.0 / static_cast<double>(lines);
}
// Lines and categories. The catalogue sizes of the report, 10,000 and 100,000 lines in a dozen
// categories (before: 480 MB and 4 s, 3.8 GB and 20-39 s; the targets for 100,000 lines: at most
// 150 MB more than an empty catalogue, the window within 2 s), and 100,000 lines that are each a
// category of their own, so the category box holds 100,001 entries.
BENCHMARK(BM_EditorStartWithLibrary)
    ->Args({10000, 12})
    ->Args({100000, 12})
    ->Args({100000, 100000})
    ->ArgNames({"lines", "categories"})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) return RunWindow(1, argv, argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
