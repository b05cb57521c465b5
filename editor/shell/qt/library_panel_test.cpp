#include "editor/shell/qt/library_panel.h"

#include <QComboBox>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "common/atomic_file.h"

namespace editor {

class LibraryPanelTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;
  std::filesystem::path Folder() const { return folder_.path().toStdString(); }

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    std::filesystem::create_directories(Folder() / "images");
    QImage wide(300, 150, QImage::Format_RGB32);
    wide.fill(QColor(200, 0, 0));
    QVERIFY(wide.save(QString::fromStdString((Folder() / "images/wide.png").string())));
  }

  void fivemembersNarrowThePanelAndPicturesAreFitted() {
    ImageLibrary library;
    for (int i = 0; i < 5; ++i)
      library.Entries.push_back(LibraryEntry{"Tables", "Table.small" + std::to_string(i), "WIDE.png", 36, 24, 30});
    LibraryPanel panel;
    panel.resize(100, 480);
    panel.DisplayImages(library, "Tables", Folder());
    QCOMPARE(panel.Surface().size(), QSize(80, 600));
    QCOMPARE(panel.Layout().Slots.size(), std::size_t(5));
    QCOMPARE(panel.Layout().Slots[0].Label, std::string("Table"));
    // 300 x 150 fitted to 80 x 80: 80 x 40 at (0, 20); red inside, the face colour around it.
    const QImage& s = panel.Surface();
    QCOMPARE(QColor(s.pixel(40, 40)).red(), 200);
    QCOMPARE(QColor(s.pixel(40, 120 + 40)).red(), 200);
    QCOMPARE(s.pixel(40, 10), panel.palette().color(QPalette::Window).rgb());
    // Four members fit at width 100; the picture becomes 100 x 50 at (0, 15).
    library.Entries.pop_back();
    panel.DisplayImages(library, "Tables", Folder());
    QCOMPARE(panel.Surface().size(), QSize(100, 480));
    const LibrarySlot& slot = panel.Layout().Slots[0];
    QCOMPARE((std::array{slot.X, slot.Y, slot.Width, slot.Height}), (std::array{0, 15, 100, 50}));
    QVERIFY(panel.Surface().pixel(50, 90) != panel.palette().color(QPalette::Window).rgb()
            || panel.Surface().pixel(50, 100) != panel.palette().color(QPalette::Window).rgb());
  }

  void doubleClickReportsTheScrolledSurfacePoint() {
    ImageLibrary library;
    for (int i = 0; i < 8; ++i) library.Entries.push_back(LibraryEntry{"Beds", "Bed" + std::to_string(i), "", 1, 1, 1});
    LibraryPanel panel;
    panel.resize(100, 300);
    panel.show();
    panel.DisplayImages(library, "Beds", Folder());
    panel.verticalScrollBar()->setValue(120);
    QCOMPARE(panel.ScrollY(), 120);
    QSignalSpy spy(&panel, &LibraryPanel::surfaceDoubleClicked);
    QTest::mouseDClick(panel.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    QCOMPARE(spy.count(), 1);
    const int y = spy.at(0).at(1).toInt();
    QCOMPARE(y, 130);
    QCOMPARE(LibraryEntryAtPointer(library, "Beds", y, 0), 2);
  }

  void categoryBoxIsRefilledQuietly() {
    QComboBox combo;
    QSignalSpy spy(&combo, &QComboBox::currentIndexChanged);
    FillCategoryBox(combo, CategoryBox{{"All", "Beds", "Chairs"}, 2});
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.currentText(), QStringLiteral("Chairs"));
    QCOMPARE(spy.count(), 0);
  }

  void starterLibraryComesFromTheResourcesAndNeverOverwrites() {
    StarterLibrary starter = StarterLibraryFromResources();
    QVERIFY(starter.Catalogue.rfind("Category,", 0) == 0);
    QVERIFY(starter.Pictures.size() >= 24);
    QTemporaryDir program;
    const std::filesystem::path folder = program.path().toStdString();
    std::string error;
    QVERIFY(InstallStarterLibraryAtStart(folder, error));
    QCOMPARE(common::ReadWholeFile(folder / "files/library.txt"), std::optional<std::string>(starter.Catalogue));
    QVERIFY(std::filesystem::exists(folder / "images" / starter.Pictures.front().first));
    QVERIFY(!QImage(QString::fromStdString((folder / "images" / starter.Pictures.front().first).string())).isNull());
    QVERIFY(common::WriteFileAtomically(folder / "files/library.txt", "mine", error));
    QVERIFY(InstallStarterLibraryAtStart(folder, error));
    QCOMPARE(common::ReadWholeFile(folder / "files/library.txt"), std::optional<std::string>("mine"));
  }
};

}  // namespace editor

QTEST_MAIN(editor::LibraryPanelTest)
#include "library_panel_test.moc"
