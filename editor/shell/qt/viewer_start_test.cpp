// The 3D button starts the viewer as a process of its own: started and closed again and again, no
// viewer ever stays behind as a defunct child of the editor.
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "common/child_processes_test.h"
#include "editor/shell/commands.h"
#include "editor/shell/qt/main_window.h"

using editor::MainWindow;

namespace {

// Gives an empty list while the file does not exist yet, because the stream then fails at its
// first read. The polling below relies on this until the first viewer has written its line.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// State Z is a child that has ended but has not been waited for by its parent, so it still holds a
// process entry.
bool NoDefunctChild() {
  for (const common::testing::ChildProcess& child : common::testing::ChildrenOfThisProcess())
    if (child.State == 'Z') return false;
  return true;
}

}  // namespace

class ViewerStartTest : public QObject {
  Q_OBJECT
 private slots:
  void startedViewersNeverStayDefunct() {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const std::filesystem::path folder = dir.path().toStdString();
    // A stand-in viewer: notes its process, runs until told to close, then ends.
    const std::filesystem::path viewer = folder / "3d" / "cubestead";
    std::filesystem::create_directories(viewer.parent_path());
    // Each run appends one line with its own process id and its parent's, then polls for the close
    // file, so one file can end both viewers of a round.
    std::ofstream(viewer) << "#!/bin/sh\necho \"$$ $PPID\" >> '" << (folder / "viewers.txt").string() << "'\n"
                          << "while [ ! -e '" << (folder / "close").string() << "' ]; do sleep 0.05; done\n";
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);

    MainWindow window(folder);
    window.show();
    constexpr int kRounds = 3;
    constexpr int kViewersPerRound = 2;
    for (int round = 1; round <= kRounds; ++round) {
      // A close file left from the round before would end the new viewers at once.
      std::filesystem::remove(folder / "close");
      for (int i = 0; i < kViewersPerRound; ++i) window.RunCommand(editor::kCmdView3D);
      // viewers.txt is never emptied, so the count runs on: round 2 waits for 4 lines and round 3
      // for 6.
      const std::size_t started = static_cast<std::size_t>(round * kViewersPerRound);
      QTRY_COMPARE_WITH_TIMEOUT(Lines(folder / "viewers.txt").size(), started, 10000);
      std::ofstream(folder / "close") << "";
      for (const std::string& line : Lines(folder / "viewers.txt")) {
        std::istringstream fields(line);
        pid_t pid = 0, parent = 0;
        fields >> pid >> parent;
        // A viewer that is the editor's own child would turn defunct on ending until the editor
        // waited for it, so its parent has to be another process.
        QVERIFY2(parent != ::getpid(), line.c_str());
        QTRY_VERIFY_WITH_TIMEOUT(common::testing::ProcessEnded(pid), 10000);
      }
      QCoreApplication::processEvents();
      QVERIFY(NoDefunctChild());
    }
  }
};

QTEST_MAIN(ViewerStartTest)
#include "viewer_start_test.moc"
