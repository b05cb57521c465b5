/*
 * Drives the library panel and its helper functions with real widgets and checks what they paint,
 * report and store. Qt Test runs the private slots in order after initTestCase, which writes the
 * one picture file that the painting test reads. Most tests build a small catalogue in memory,
 * pass it to DisplayImages and then compare pixels, scroll positions or recorded signals. The
 * catalogue is declared before the panel, because the panel keeps a pointer to it. The starter
 * library test writes to a temporary folder of its own.
 */
#include "editor/shell/qt/library_panel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

#include "common/atomic_file.h"

namespace editor {
namespace {

// count pictureless pieces of category, named category's first letters and a number.
void AddPieces(ImageLibrary& library, const std::string& category, int count) {
  // The names carry the category's first three letters, so "Beds" gives Bed0, Bed1 and so on, and
  // a search can tell the categories apart.
  for (int i = 0; i < count; ++i)
    library.Entries.push_back(LibraryEntry{category, category.substr(0, 3) + std::to_string(i), "", 1, 1, 1});
}

}  // namespace

// The object lives for the whole run, so its temporary folder serves all the tests and is removed
// at the end.
class LibraryPanelTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;
  std::filesystem::path Folder() const { return folder_.path().toStdString(); }

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    std::filesystem::create_directories(Folder() / "images");
    // Twice as wide as high, so fitting it to a square leaves equal margins above and below. PNG
    // is lossless, so the tests can look for a red of exactly 200.
    QImage wide(300, 150, QImage::Format_RGB32);
    wide.fill(QColor(200, 0, 0));
    QVERIFY(wide.save(QString::fromStdString((Folder() / "images/wide.png").string())));
  }

  void fivemembersNarrowThePanelAndPicturesAreFitted() {
    ImageLibrary library;
    // The entries say WIDE.png while the file is wide.png, so the red pixels below also show that
    // the picture is found despite the letter case.
    for (int i = 0; i < 5; ++i)
      library.Entries.push_back(LibraryEntry{"Tables", "Table.small" + std::to_string(i), "WIDE.png", 36, 24, 30});
    LibraryPanel panel;
    // Five slots of 120 pixels need 600, more than the panel's 480, so the layout narrows from 100
    // to 80.
    panel.resize(100, 480);
    panel.DisplayImages(library, "Tables", "", Folder());
    QCOMPARE(panel.Layout().Width, 80);
    QCOMPARE(panel.Layout().Height, 600);
    QCOMPARE(panel.Layout().Members.size(), std::size_t(5));
    // 300 x 150 fitted to 80 x 80: 80 x 40 at (0, 20); red inside, the face colour around it.
    const QImage s = panel.RenderSurface(QRect(0, 0, 80, 600));
    const QRgb face = panel.palette().color(QPalette::Window).rgb();
    // The fitted picture covers rows 20 to 59 of its slot. Row 40 is well inside it, the same row
    // one slot further down belongs to the second picture, and row 10 is in the margin above.
    QCOMPARE(QColor(s.pixel(40, 40)).red(), 200);
    QCOMPARE(QColor(s.pixel(40, 120 + 40)).red(), 200);
    QCOMPARE(s.pixel(40, 10), face);
    // The label "Table" and the size are drawn below the picture.
    auto inked = [&](const QImage& image, int top, int bottom) {
      // Any pixel that is neither the face colour nor the picture's red counts as text.
      for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
          if (image.pixel(x, y) != face && QColor(image.pixel(x, y)).red() != 200) return true;
      return false;
    };
    QVERIFY(inked(s, 80, 95));
    QVERIFY(inked(s, 95, 110));
    // What the panel shows is that surface, from its scroll position on.
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // 120 is the end of the range: 600 of surface less 480 of viewport.
    panel.verticalScrollBar()->setValue(120);
    // Converted to RenderSurface's format, so that the two images can be compared pixel by pixel.
    const QImage shown = panel.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.copy(0, 0, 80, 300), panel.RenderSurface(QRect(0, 120, 80, 300)));
    // Four members fit at width 100; the picture becomes 100 x 50 at (0, 15).
    library.Entries.pop_back();
    // The panel still points at the catalogue that was just shortened, so it is displayed again
    // before anything paints.
    panel.DisplayImages(library, "Tables", "", Folder());
    QCOMPARE(panel.Layout().Width, 100);
    QCOMPARE(panel.Layout().Height, 480);
    const QImage four = panel.RenderSurface(QRect(0, 0, 100, 480));
    // The picture now covers rows 15 to 64. The red checks lie just inside its top edge and on its
    // last column and row; rows 13 and 66 lie just outside it.
    QCOMPARE(QColor(four.pixel(50, 16)).red(), 200);
    QCOMPARE(QColor(four.pixel(99, 64)).red(), 200);
    QCOMPARE(four.pixel(50, 13), face);
    QCOMPARE(four.pixel(50, 66), face);
  }

  // The panel paints only what is in view: a catalogue of 100,000 pieces scrolls to its last one.
  void aHundredThousandEntriesScrollToTheLast() {
    ImageLibrary library;
    library.Entries.reserve(100001);
    for (int i = 0; i < 100000; ++i)
      library.Entries.push_back(LibraryEntry{"Chairs", "Chair" + std::to_string(i), "", 18, 20, 30});
    LibraryPanel panel;
    panel.resize(100, 480);
    panel.show();
    panel.DisplayImages(library, "Chairs", "", Folder());
    // The surface is 12,000,000 pixels high, which still fits the scroll bar's int range.
    QCOMPARE(panel.verticalScrollBar()->maximum(), 120 * 100000 - panel.viewport()->height());
    panel.verticalScrollBar()->setValue(panel.verticalScrollBar()->maximum());
    const QImage last = panel.viewport()->grab().toImage();
    const QRgb face = panel.palette().color(QPalette::Window).rgb();
    bool inked = false;
    // The last slot's name and size lie in its bottom 40 rows. Alpha is forced to opaque on both
    // sides, so that only the colours are compared.
    for (int y = last.height() - 40; y < last.height() && !inked; ++y)
      for (int x = 0; x < 80 && !inked; ++x) inked = (last.pixel(x, y) | 0xFF000000u) != (face | 0xFF000000u);
    QVERIFY(inked);
    // The viewport's last row is surface row 11,999,999, which is member 99,999 counted from 0.
    // Entry numbers count from 1, hence 100,000.
    QCOMPARE(LibraryEntryAtPointer(library, "Chairs", "", panel.viewport()->height() - 1, panel.ScrollY()), 100000);
  }

  void oneWheelNotchScrollsOneRow() {
    ImageLibrary library;
    // Twenty rows make 2400 pixels, so none of the steps below reaches the end of the range and
    // gets clamped.
    AddPieces(library, "Beds", 20);
    LibraryPanel panel;
    panel.resize(100, 300);
    panel.show();
    panel.DisplayImages(library, "Beds", "", Folder());
    auto turn = [&](QWidget* over, QPoint angle, QPoint pixels = {}) {
      QWheelEvent wheel(QPointF(20, 20), over->mapToGlobal(QPointF(20, 20)), pixels, angle, Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      // sendEvent delivers at once, so the scroll position can be read as soon as it returns.
      QApplication::sendEvent(over, &wheel);
    };
    struct Step {
      QWidget* over;
      QPoint angle, pixels;
      int scroll;
    } steps[] = {
        {panel.viewport(), {0, -120}, {}, 120},  // one notch down: one row
        {panel.viewport(), {0, -240}, {}, 360},  // two notches at once
        {panel.viewport(), {0, -60}, {}, 360},   // half a notch waits for the other half
        {panel.viewport(), {0, -60}, {}, 480},
        {panel.verticalScrollBar(), {0, 120}, {}, 360},  // over the scroll bar the same
        {panel.viewport(), {0, -120}, {0, -7}, 367},     // a touchpad's pixels as they come
    };
    // Each step starts from where the one before it ended, so their order matters. The last one
    // carries both a full notch and a pixel step of -7; the pixels win, and 360 becomes 367.
    for (const Step& step : steps) {
      turn(step.over, step.angle, step.pixels);
      QCOMPARE(panel.ScrollY(), step.scroll);
    }
  }

  void anotherCategoryOpensAtTheTopAndAReloadKeepsThePlace() {
    ImageLibrary library;
    AddPieces(library, "Beds", 8);
    AddPieces(library, "Desks", 8);
    LibraryPanel panel;
    panel.resize(100, 300);
    panel.show();
    panel.DisplayImages(library, "Beds", "", Folder());
    // Eight rows make 960 pixels, so 480 is within the range of a viewport 300 high.
    panel.verticalScrollBar()->setValue(480);
    panel.DisplayImages(library, "Beds", "", Folder());
    QCOMPARE(panel.ScrollY(), 480);
    // The full list is longer than the one before, so 480 would still be a valid position; the
    // return to 0 comes from the reset and not from clamping.
    panel.DisplayImages(library, "All", "", Folder());
    QCOMPARE(panel.ScrollY(), 0);
    panel.verticalScrollBar()->setValue(480);
    panel.DisplayImages(library, "All", "des", Folder());
    QCOMPARE(panel.ScrollY(), 0);
  }

  void doubleClickReportsTheScrolledSurfacePoint() {
    ImageLibrary library;
    AddPieces(library, "Beds", 8);
    LibraryPanel panel;
    panel.resize(100, 300);
    panel.show();
    panel.DisplayImages(library, "Beds", "", Folder());
    panel.verticalScrollBar()->setValue(120);
    QCOMPARE(panel.ScrollY(), 120);
    QSignalSpy spy(&panel, &LibraryPanel::surfaceDoubleClicked);
    // The click at client row 10 with scroll 120 is surface row 130, which lies in the second slot
    // and so belongs to entry 2.
    QTest::mouseDClick(panel.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    QCOMPARE(spy.count(), 1);
    const int y = spy.at(0).at(1).toInt();
    QCOMPARE(y, 130);
    // The reported point already includes the scroll position, so 0 is passed for it here.
    QCOMPARE(LibraryEntryAtPointer(library, "Beds", "", y, 0), 2);
  }

  void theCategoryListDropsDownBelowTheBox() {
    QWidget window;
    window.setGeometry(50, 50, 300, 600);
    QComboBox combo(&window);
    combo.setGeometry(5, 140, 100, 25);
    // The current entry is not the first one, so that the two ways of opening the list would put
    // it at different heights.
    FillCategoryBox(combo, CategoryBox{{"All", "Bath", "Beds", "Kitchen", "Office", "Seating"}, 4});
    OpenListBelow(combo);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    combo.showPopup();
    QWidget* list = combo.view()->window();
    // The popup may appear only after some events have run, so the test waits for it.
    QTRY_VERIFY(list->isVisible());
    // The list starts at the box's last row; opened with the current (fifth) entry over the box it
    // would start four entries higher.
    QCOMPARE(list->geometry().top(), combo.mapToGlobal(QPoint(0, combo.height() - 1)).y());
    combo.hidePopup();
  }

  void theSearchFieldReportsItsTextAndEscapeClearsIt() {
    QWidget window;
    LibrarySearchField field(&window);
    window.show();
    // Showing the window must not reveal a field that has not been opened.
    QVERIFY(!field.isVisible());
    QSignalSpy spy(&field, &LibrarySearchField::searchChanged);
    field.Open();
    QVERIFY(field.isVisible());
    QTest::keyClicks(&field, QStringLiteral("bed"));
    // Each typed letter sends its own signal; the last one carries the whole text.
    QCOMPARE(spy.last().at(0).toString(), QStringLiteral("bed"));
    field.SetColumnVisible(false);  // the library column hidden
    QVERIFY(!field.isVisible());
    field.SetColumnVisible(true);
    QVERIFY(field.isVisible());
    QTest::keyClick(&field, Qt::Key_Escape);
    QVERIFY(!field.isVisible());
    QVERIFY(!field.IsOpen());
    // Escape also reports the empty text, which is what lifts the filter from the panel.
    QCOMPARE(spy.last().at(0).toString(), QString());
  }

  void aDragCarriesItsEntryOnlyWithinThisEditor() {
    // No QDrag takes the data over here, so the test has to own it.
    std::unique_ptr<QMimeData> ours(LibraryEntryMimeData(7));
    QCOMPARE(LibraryEntryOfMimeData(ours.get()), 7);
    QMimeData foreign;
    // In turn: a well-formed entry under another process id, an entry that is no number, a
    // negative entry, and no data at all.
    for (const QByteArray& payload : {QByteArray("1 7"), QByteArray::number(QCoreApplication::applicationPid()) + " x",
                                      QByteArray::number(QCoreApplication::applicationPid()) + " -3", QByteArray()}) {
      // The format's name is private to the panel's source and so is repeated here. It has to
      // match, or every payload would be refused for its format instead of its content.
      foreign.setData(QStringLiteral("application/x-roomvale-library-entry"), payload);
      QCOMPARE(LibraryEntryOfMimeData(&foreign), 0);
    }
    QMimeData text;
    text.setText(QStringLiteral("7"));
    QCOMPARE(LibraryEntryOfMimeData(&text), 0);
  }

  void categoryBoxIsRefilledQuietly() {
    QComboBox combo;
    // The spy is in place before the filling, which moves the current index from none to 2 and
    // still must not be reported.
    QSignalSpy spy(&combo, &QComboBox::currentIndexChanged);
    FillCategoryBox(combo, CategoryBox{{"All", "Beds", "Chairs"}, 2});
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.currentText(), QStringLiteral("Chairs"));
    QCOMPARE(spy.count(), 0);
  }

  void starterLibraryComesFromTheResourcesAndNeverOverwrites() {
    StarterLibrary starter = StarterLibraryFromResources();
    // rfind with position 0 looks only at the start, so this checks that the catalogue begins with
    // its heading.
    QVERIFY(starter.Catalogue.rfind("Category,", 0) == 0);
    QVERIFY(starter.Pictures.size() >= 24);
    QTemporaryDir program;
    const std::filesystem::path folder = program.path().toStdString();
    std::string error;
    QVERIFY(InstallStarterLibraryAtStart(folder));
    QCOMPARE(common::ReadWholeFile(folder / "files/library.txt"), std::optional<std::string>(starter.Catalogue));
    QVERIFY(std::filesystem::exists(folder / "images" / starter.Pictures.front().first));
    // Loading the installed file as an image shows that its bytes came through the resources and
    // the copy intact.
    QVERIFY(!QImage(QString::fromStdString((folder / "images" / starter.Pictures.front().first).string())).isNull());
    // Stands in for a catalogue the user has changed. The second installation must succeed and
    // still leave this text as it is.
    QVERIFY(common::WriteFileAtomically(folder / "files/library.txt", "mine", error));
    QVERIFY(InstallStarterLibraryAtStart(folder));
    QCOMPARE(common::ReadWholeFile(folder / "files/library.txt"), std::optional<std::string>("mine"));
  }
};

}  // namespace editor

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included at the end of that file.
QTEST_MAIN(editor::LibraryPanelTest)
#include "library_panel_test.moc"
