// Files the editor reads at start and on command that are no regular files: a FIFO would block
// open() until a writer comes, so the window would never appear. Each is refused like a missing file.
#include <sys/stat.h>
#include <unistd.h>
#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "common/qt/fonts.h"
#include "editor/shell/commands.h"
#include "editor/shell/dispatcher.h"
#include "editor/shell/layout_menu.h"
#include "editor/shell/qt/library_panel.h"
#include "editor/shell/qt/main_window.h"
#include "editor/shell/qt/qt_picture_loader.h"

using editor::MainWindow;

namespace {

void MakeFifo(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
}

// A hang fails the test at once instead of at the test runner's time-out.
struct Watchdog {
  explicit Watchdog(unsigned seconds) { ::alarm(seconds); }
  ~Watchdog() { ::alarm(0); }
};

}  // namespace

class SpecialFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void pictureLoaderReadsRegularFilesOnly() {
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(QString::fromStdString((folder / "red.png").string())));
    MakeFifo(folder / "fifo.png");
    std::filesystem::create_symlink(folder / "red.png", folder / "link.png");
    std::filesystem::create_directory(folder / "folder.png");

    const Watchdog watchdog(20);
    QCOMPARE(editor::ReadPictureFileSize(folder / "red.png"), QSize(30, 20));
    QCOMPARE(editor::ReadPictureFile(folder / "link.png").size(), QSize(30, 20));
    editor::QtPictureLoader loader;
    QVERIFY(loader.Load(folder / "red.png") != nullptr);
    for (const char* name : {"fifo.png", "folder.png", "missing.png"}) {
      QVERIFY2(!editor::ReadPictureFileSize(folder / name).isValid(), name);
      QVERIFY2(editor::ReadPictureFile(folder / name).isNull(), name);
      QVERIFY2(loader.Load(folder / name) == nullptr, name);
    }
    QVERIFY(editor::ReadPictureFile("/dev/zero").isNull());
  }

  void fontFilesAreReadOnlyFromRegularFiles() {
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    MakeFifo(folder / "tahoma.ttf");
    const Watchdog watchdog(20);
    QCOMPARE(common::AddFontFile(QString::fromStdString((folder / "tahoma.ttf").string())), -1);
    QCOMPARE(common::AddFontFile(QString::fromStdString((folder / "missing.ttf").string())), -1);
    const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (QFileInfo::exists(dejaVu)) QVERIFY(common::AddFontFile(dejaVu) >= 0);
  }

  // The program folder of a user whose settings file, library picture and one layout are FIFOs:
  // the window comes up with the defaults, the picture's entry drawn without a picture.
  void fifoSettingsPictureAndLayoutDoNotBlockTheStart() {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const std::filesystem::path folder = dir.path().toStdString();
    std::filesystem::create_directories(folder / "files");
    std::ofstream(folder / "files/library.txt") << "Category,Desc,W,D,H,Image\nChairs,Pipe,20,20,30,pipe.png\n";
    MakeFifo(folder / "images/pipe.png");
    MakeFifo(folder / "roomvale.ini");
    MakeFifo(folder / "layouts/pipe.dat");

    const Watchdog watchdog(30);
    MainWindow window(folder);
    window.show();
    QCOMPARE(window.Settings().SF, editor::EditorSettings{}.SF);
    window.CategoryBox()->setCurrentIndex(1);
    const editor::LibraryPanelLayout& shown = window.LibraryPanel()->Layout();
    QCOMPARE(shown.Members.size(), std::size_t(1));
    window.LibraryPanel()->RenderSurface(QRect(0, 0, 100, 120));  // paints the slot
    const editor::LibrarySlot slot = editor::LibrarySlotAt(window.State().Library, shown, 0, folder, {});
    QVERIFY(!slot.HasPicture);
    QCOMPARE(slot.Label, std::string("Pipe"));
    // The Open list leaves the FIFO out, as it does a folder.
    const auto& entries = editor::RebuildLayoutMenu(window.State(), editor::kCmdOpen);
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(entries[0].Text, std::string(editor::kNoLayoutFilesText));
    window.RunCommand(entries[0].Command);
    QCOMPARE(window.State().Document.ItemCount, 0);
    QVERIFY(window.State().Document.FileName.ends_with("untitled.dat"));
  }
};

QTEST_MAIN(SpecialFilesTest)
#include "special_files_test.moc"
