/*
 * Drives a real ViewerWindow through Qt Test and checks what the user would see against what the
 * program holds. Every test makes its own temporary folder, which serves as the program folder and
 * so holds cubestead.ini, and puts the scene or STL files it needs there. It then builds a window
 * and gives it keys, clicks, wheel turns, drops, accessible actions or direct calls. Results are
 * read from the window's controls and from the state behind App(), and in two tests also from the
 * settings file left behind. Input that depends on layout, focus or visibility is sent only after
 * the window is exposed.
 */
#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <fstream>

#include "common/ini_profile.h"
#include "common/pixel_image.h"
#include "common/qt/accessibility_test_support.h"
#include "viewer/shell/qt/drawing_area.h"
#include "viewer/shell/qt/viewer_window.h"
#include "viewer/shell/viewer_commands.h"

using viewer::ViewerWindow;
namespace cmd = viewer::cmd;

namespace {

// Writes the text byte for byte: binary mode keeps the \r\n of the settings and scene texts as the
// caller gave them. The unnamed stream is destroyed at the end of its statement, so the file is
// flushed and closed before the path is returned and can be opened at once. A file already there
// under that name is emptied and rewritten in place, which the file-watch test relies on.
std::string WriteFile(const QTemporaryDir& dir, const char* name, const std::string& text) {
  const std::string path = (std::filesystem::path(dir.path().toStdString()) / name).string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// An ASCII STL file of the box from (0, 0, 0) to (side, side, side), or of the tetrahedron of the
// unit axes when side is 0.
std::string SolidStl(float side) {
  struct P {
    float x, y, z;
  };
  std::vector<std::array<P, 3>> triangles;
  if (side == 0) {
    const P o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    // Four faces, so a test can tell this solid from the box by its triangle count alone, 4
    // against 12. The corners run counterclockwise seen from outside.
    triangles = {{o, y, x}, {o, x, z}, {o, z, y}, {x, y, z}};
  } else {
    const float s = side;
    // Corners 0 to 3 go round the bottom at z = 0 and 4 to 7 go round the top in the same order,
    // so corner i + 4 lies straight above corner i.
    const P c[8] = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}, {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
    // Two triangles for each side of the box, wound counterclockwise seen from outside. For
    // example {0, 3, 2} goes along y first and then along x, which points its normal down, out of
    // the bottom. Keep that order when editing: the text written below gives no other hint of
    // which way a face looks.
    const int faces[12][3] = {{0, 3, 2}, {0, 2, 1}, {4, 0, 1}, {4, 1, 5}, {7, 4, 5}, {7, 5, 6},
                              {3, 7, 6}, {3, 6, 2}, {2, 6, 5}, {2, 5, 1}, {3, 0, 4}, {3, 4, 7}};
    for (const auto& f : faces) triangles.push_back({c[f[0]], c[f[1]], c[f[2]]});
  }
  std::string text = "solid t\n";
  for (const auto& t : triangles) {
    // The normal is written as zero, so the direction of a facet follows from the order of its
    // corners alone.
    text += "facet normal 0 0 0\nouter loop\n";
    for (const P& p : t)
      text += "vertex " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z) + "\n";
    text += "endloop\nendfacet\n";
  }
  return text + "endsolid t\n";
}

// A drag of the local file onto the widget: its enter and its drop; whether the drop was taken.
bool DropFile(QWidget* target, const std::string& path) {
  // The two events below keep only a pointer to this object, so it has to outlive both of them.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  // A real drag delivers no drop to a target that refused its enter, so the helper stops here as
  // well. sendEvent runs the handlers before it returns, which is why the answer can be read
  // straight from the event.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

// Two boxes, the second starting at height 20 and 50 high, so the scene reaches from 0 to 70; the
// section test calculates with that 70. The blank in the file name is deliberate cover for paths
// with spaces, as the title and the kept CurrentFileName are compared with the whole path.
std::string TwoBoxScene(const QTemporaryDir& dir) {
  return WriteFile(dir, "two boxes.3db",
                   "Cubestead\r\n0, 0, 0, 200, 100, 20, 255\r\n20, 20, 20, 40, 40, 50, 65280\r\n");
}

// A separator has no text of its own, so it is shown as "-"; a joined comparison then checks the
// grouping of a menu as well as its entries. Text after a tab, the keys shown, is kept.
QStringList MenuTexts(const QMenu* menu) {
  QStringList texts;
  for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return texts;
}

// Counts the paint events that reach a widget it is installed on as an event filter. It has no
// signals or slots of its own, so it does without Q_OBJECT.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // False passes the event on; true would swallow it and the watched widget would not be
    // painted.
    return false;
  }
};

}  // namespace

// Qt Test runs the private slots one by one as separate tests. A failed QVERIFY or QCOMPARE
// returns from the function it stands in, so the locals are still destroyed; the window is
// declared after its QTemporaryDir and therefore goes first, while its program folder still
// exists.
class ViewerWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void toolbarButtonsAsTabled() {
    QTemporaryDir dir;
    ViewerWindow window(dir.path().toStdString(), {});
    QStringList captions;
    for (QAction* a : window.Tools()->actions()) {
      if (a->isSeparator()) {
        captions << QStringLiteral("|");
        continue;
      }
      // widgetForAction finds the button the toolbar holds for the action; the cast gives null for
      // another kind of widget, which the check below reports before the pointer is used.
      auto* button = qobject_cast<QToolButton*>(window.Tools()->widgetForAction(a));
      QVERIFY(button);
      captions << button->text();
      QVERIFY2(!button->icon().pixmap(24, 24).isNull(), qPrintable(button->text()));
    }
    QCOMPARE(captions.join(' '),
             QStringLiteral("Open Save SaveAs | Reset | Points Lines Surfaces | Colors Capture | Data Settings Help"));
    QCOMPARE(window.ToolButton(cmd::kSave)->toolTip(), QStringLiteral("Save Currently Dislayed Scene"));
    QCOMPARE(window.ToolButton(cmd::kColors)->toolTip(), QStringLiteral("Cycle Through/Select Colors"));
    QCOMPARE(window.ToolButton(cmd::kColors)->popupMode(), QToolButton::MenuButtonPopup);
    QCOMPARE(window.ToolButton(cmd::kSettings)->menu(), window.SettingsMenuWidget());
    // With no cubestead.ini in the folder these are the built-in defaults: surfaces shown, scene
    // data hidden. Open is a plain command and must not stay pressed.
    QVERIFY(window.ToolButton(cmd::kSurfaces)->isChecked());
    QVERIFY(!window.ToolButton(cmd::kPoints)->isChecked());
    QVERIFY(window.ToolButton(cmd::kData)->isCheckable());
    QVERIFY(!window.ToolButton(cmd::kData)->isChecked());
    QVERIFY(!window.ToolButton(cmd::kOpen)->isCheckable());
    // QFontInfo reports the font really in use, which is a substitute where the wanted one is
    // absent. The families are therefore compared only on a machine that has this font file.
    if (QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))) {
      QCOMPARE(QFontInfo(window.ToolButton(cmd::kOpen)->font()).family(), QStringLiteral("Tahoma"));
      QCOMPARE(QFontInfo(window.TextBox()->font()).family(), QStringLiteral("Tahoma"));
      QVERIFY(QFontInfo(window.DataLabel()->font()).bold());
    }
  }

  // The menu bar: File, View, Settings, Tools and Help, every entry showing the keys that run its
  // command; its marks follow the toolbar and the settings, whichever way a command ran. It sits above
  // the client area, which keeps the size the kept height gives it, and the kept height is written
  // back without it.
  void menuBarRunsCommandsAndKeepsTheClientArea() {
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    {
      // The window lives in an inner block so that it is closed and destroyed before the settings
      // file is read below.
      ViewerWindow window(folder, {});
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QStringList menus;
      for (QAction* a : window.menuBar()->actions()) menus << a->text();
      QCOMPARE(menus.join('|'), QStringLiteral("&File|&View|&Settings|&Tools|&Help"));
      std::map<int32_t, QAction*> byCommand;
      for (QAction* a : window.MenuBarActions()) {
        const int32_t command = a->data().toInt();
        byCommand[command] = a;
        const QString keys = QString::fromStdString(viewer::ShortcutText(command));
        // The keys stand after a tab in the entry's text: section('\t', 1) of "Copy\tCtrl-C" would
        // be "Ctrl-C", and it is empty when there is no tab. The next check makes sure that a
        // command without keys gets no dangling tab.
        QCOMPARE(a->text().section('\t', 1), keys);
        QCOMPARE(a->text().contains('\t'), !keys.isEmpty());
      }
      // The map keeps one action for a command, so equal sizes mean that no two menu bar entries
      // carry the same command.
      QCOMPARE(byCommand.size(), window.MenuBarActions().size());

      byCommand.at(cmd::kPoints)->trigger();
      QCOMPARE(window.App().Settings.DisplayType, 1);
      QVERIFY(window.ToolButton(cmd::kPoints)->isChecked());
      QVERIFY(byCommand.at(cmd::kPoints)->isChecked() && !byCommand.at(cmd::kSurfaces)->isChecked());
      // The other direction: after a menu entry has moved the toolbar's mark, a toolbar click has
      // to move the menu's.
      window.ToolButton(cmd::kLines)->click();
      QVERIFY(byCommand.at(cmd::kLines)->isChecked() && !byCommand.at(cmd::kPoints)->isChecked());
      // BackFace is on by default, so a single trigger turns it off. Both menus must show that,
      // and the settings file read at the end must hold 0.
      byCommand.at(cmd::kBackFace)->trigger();
      QVERIFY(!byCommand.at(cmd::kBackFace)->isChecked());
      QVERIFY(!window.SettingsMenuWidget()->actions()[8]->isChecked());  // the drop-down's "BackFace"

      // The frame is the kept 700 x 550 and the menu bar; below the menu bar, the client area of
      // that frame holds the controls where the layout puts them.
      const int room = window.MenuBarRoom();
      QVERIFY(room > 0);
      QCOMPARE(window.frameGeometry().size(), QSize(700, 550 + room));
      // What the window system adds above and below the window's own area; it can be 0 on a
      // platform that draws no frames.
      const int frameHeight = window.frameGeometry().height() - window.height();
      QCOMPARE(window.Drawing()->mapTo(&window, QPoint(0, 0)), QPoint(0, room + 60));
      // The kept 550 covers the frame but not the menu bar, so the room is left out here. With a
      // frame of 30, for example, the drawing area is 550 - 30 - 20 - 65 = 435 high.
      QCOMPARE(window.Drawing()->size(), QSize(window.width(), 550 - frameHeight - 20 - 65));
      QTest::keyClick(window.Drawing(), Qt::Key_Q, Qt::ControlModifier);  // File > Exit
      QVERIFY(!window.isVisible());
    }
    common::IniProfile p = common::ReadIniProfile(folder / "cubestead.ini");
    // The height goes back as 550, not as 550 plus the menu bar. Since the room is added again
    // when a window is built, keeping the sum would make the window grow by a menu bar at every
    // run.
    QCOMPARE(common::GetProfileString(p, "All", "Height", ""), std::string("550"));
    QCOMPARE(common::GetProfileString(p, "All", "BackFace", ""), std::string("0"));
  }

  // Tools > Section shows its slider in the status bar; the slider and Shift with the wheel over the
  // drawing area move the cut, and the menu's check mark follows.
  void sectionSliderAndShiftWheelMoveTheCut() {
    QTemporaryDir dir;
    ViewerWindow window(dir.path().toStdString(), {TwoBoxScene(dir)});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // isHidden rather than !isVisible: it asks about the control itself, whatever its parents do.
    QVERIFY(window.SectionSlider()->isHidden());
    QAction* section = nullptr;
    for (QAction* a : window.MenuBarActions())
      if (a->data().toInt() == cmd::kSection) section = a;
    // The pointer is tested first, so a menu without the entry ends the test here instead of
    // crashing at the trigger.
    QVERIFY(section && section->isCheckable());
    section->trigger();
    QVERIFY(section->isChecked());
    QVERIFY(window.SectionSlider()->isVisible() && window.SectionLabel()->isVisible());
    // The slider runs in thousandths of the scene's height: 500 is the middle, 35 of 70, and 1000
    // is the top, 70.
    QCOMPARE(window.SectionSlider()->value(), 500);
    QCOMPARE(window.App().View.Section.Height, 35.0f);  // the scene from 0 to 70
    window.SectionSlider()->setValue(1000);
    QCOMPARE(window.App().View.Section.Height, 70.0f);
    QCOMPARE(window.SectionLabel()->text(), QStringLiteral("Cut at 70.0"));
    const QPointF at(20, 20);
    // An angle of 120 is one notch of a common wheel, and the minus sign turns it towards the
    // user. One notch moves the cut by a fiftieth of the scene's height, 70 / 50 = 1.4, so it goes
    // from 70 to 68.6; the slider follows to 68.6 / 70 * 1000 = 980.
    QWheelEvent down(at, window.Drawing()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.Drawing(), &down);
    QCOMPARE(window.App().View.Section.Height, 70.0f - 70.0f / 50);
    QCOMPARE(window.SectionSlider()->value(), 980);
    section->trigger();
    QVERIFY(!section->isChecked());
    QVERIFY(window.SectionSlider()->isHidden());
  }

  void menusAndTheirCheckMarks() {
    QTemporaryDir dir;
    ViewerWindow window(dir.path().toStdString(), {});
    QCOMPARE(MenuTexts(window.ColorsMenuWidget()).join('|'),
             QStringLiteral("Background Color|Point Color|Line Color|Triangle Color|-|Restore Default Colors"));
    QCOMPARE(MenuTexts(window.SceneTextMenuWidget()).join('|'),
             QStringLiteral("Copy|Cut|Paste|Delete|-|Apply Edited Scene Data\tCtrl-A|Reload Scene Data File\tCtrl-R"));
    QStringList checked;
    // No settings file was written, so the ticks collected here are the defaults, in menu order.
    for (QAction* a : window.SettingsMenuWidget()->actions())
      if (a->isChecked()) checked << a->text();
    QCOMPARE(checked.join('|'), QStringLiteral("AutoSize Drawing to Window|Show Surface Lines|Default Surface "
                                               "Colors|BackFace|DepthSort|Rotate About X Axis|Rotate About Y Axis"));
    // Entries are addressed by position, and actions() counts separators too, so an entry inserted
    // higher up shifts these indices. The surface colour schemes exclude one another: choosing
    // number 4 must take the mark from number 6, which is ticked by default.
    window.SettingsMenuWidget()->actions()[4]->trigger();  // "Gradient Surface Colors"
    QCOMPARE(window.App().Settings.TColorScheme, 0);
    QVERIFY(window.SettingsMenuWidget()->actions()[4]->isChecked());
    QVERIFY(!window.SettingsMenuWidget()->actions()[6]->isChecked());
  }

  // F1 on a desktop without a web browser (the opener fails): the viewer's own help in a read-only
  // window; with a browser nothing of the viewer opens.
  void helpShowsInTheViewerWhereTheDesktopCannotOpenIt() {
    // The standard commands "false" and "true" do nothing but exit with failure and success, so
    // they can play a desktop that cannot open the page and one that can.
    for (const char* opener : {"false", "true"}) {
      QTemporaryDir dir;
      ViewerWindow window(dir.path().toStdString(), {});
      window.Desktop().Opener = QStandardPaths::findExecutable(QString::fromLatin1(opener));
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QTest::keyClick(window.Drawing(), Qt::Key_F1);
      // The opener is a process of its own and its outcome arrives through the event loop. Looking
      // for the help window earlier could find none merely because the process had not ended yet.
      QTRY_COMPARE(window.Desktop().RunningOpeners(), 0);
      QPlainTextEdit* help = window.Desktop().TextWindow(QStringLiteral("Online Help"));
      // string_view compares the characters; comparing the two char pointers would not.
      QCOMPARE(help != nullptr, std::string_view(opener) == "false");
      if (help == nullptr) continue;
      QVERIFY(help->isVisible() && help->isReadOnly());
      QVERIFY(help->toPlainText().contains(QStringLiteral("/sw/cubestead.htm could not be opened")));
      QVERIFY(help->toPlainText().contains(QStringLiteral("\n - Ctrl+D - Display the Scene Data (TextBox)\n")));
    }
  }

  // Assistive technology works a toolbar button through its accessible actions: "Toggle" on Points,
  // Lines, Surfaces and Data and "Press" on every button run the command as a click does (the pressed
  // look follows the settings: one display button at a time); "ShowMenu" opens an arrow's menu.
  void toolbarButtonsRunTheirCommandsThroughTheirAccessibleActions() {
    QTemporaryDir dir;
    ViewerWindow window(dir.path().toStdString(), {});
    window.Desktop().Opener = QStandardPaths::findExecutable(QStringLiteral("true"));  // Help: a browser opens it
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const common::testing::ClosesDialogs closer;
    for (const viewer::ToolbarButton& b : viewer::ToolbarButtons()) {
      if (b.Kind == viewer::ButtonKind::Separator) continue;
      QToolButton* button = window.ToolButton(b.Command);
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
      QCOMPARE(face->text(QAccessible::Name), QString::fromLatin1(b.Caption));
      QCOMPARE(face->text(QAccessible::Description), QString::fromLatin1(b.ToolTip));
      QAccessibleActionInterface* actions = face->actionInterface();
      const QStringList names = actions->actionNames();
      QCOMPARE(names.first(), QAccessibleActionInterface::pressAction());
      for (const QString& name : names) {
        // Setting the focus runs no command, so the count of one expected below would not hold for
        // it.
        if (name == QAccessibleActionInterface::setFocusAction()) continue;
        const bool opensTheMenu = name == QAccessibleActionInterface::showMenuAction();
        // A fresh spy for each action starts at zero, so the check asks for exactly one run: a
        // command that ran twice would fail as surely as one that did not run.
        QSignalSpy ran(button->defaultAction(), &QAction::triggered);
        const int menusBefore = closer.MenusClosed();
        actions->doAction(name);
        QVERIFY2(ran.count() == (opensTheMenu ? 0 : 1), qPrintable(QString::fromLatin1(b.Caption) + ' ' + name));
        // The signal count alone could not tell an opened menu from an action that did nothing;
        // one more closed menu shows that it opened.
        if (opensTheMenu) QCOMPARE(closer.MenusClosed(), menusBefore + 1);
        // Checked after every action, because a checkable button can flip its own mark. Comparing
        // it with ButtonPressed, which works from the settings, catches a mark that no longer
        // agrees with them, such as two display buttons pressed at once.
        for (int32_t shown : {cmd::kPoints, cmd::kLines, cmd::kSurfaces, cmd::kData})
          QVERIFY2(window.ToolButton(shown)->isChecked() == viewer::ButtonPressed(window.App().Settings, shown),
                   qPrintable(QString::fromLatin1(b.Caption) + ' ' + name));
      }
    }
    // Read only after the loop, which has already pressed Colors and so changed the colour.
    const int32_t background = window.App().Settings.BColor;
    auto act = [&](int32_t command, const QString& name) {
      QAccessible::queryAccessibleInterface(window.ToolButton(command))->actionInterface()->doAction(name);
    };
    act(cmd::kPoints, QAccessibleActionInterface::toggleAction());
    QCOMPARE(window.App().Settings.DisplayType, 1);
    act(cmd::kColors, QAccessibleActionInterface::pressAction());
    QVERIFY(window.App().Settings.BColor != background);  // Press cycles the colour, opening no menu
  }

  void everyControlHasAnAccessibleName() {
    QTemporaryDir dir;
    // ShowData= 1 brings up the text box and its label, so that they are visible when the controls
    // are searched. The unnamed stream closes at the end of the statement, before the window reads
    // the file.
    std::ofstream(dir.filePath(QStringLiteral("cubestead.ini")).toStdString()) << "[All]\r\nShowData= 1\r\n";
    ViewerWindow window(dir.path().toStdString(), {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.TextBox()->isVisible());
    // Joining the list and comparing it with an empty text makes a failure print the controls
    // concerned.
    QCOMPARE(common::testing::UnnamedControls(window).join(", "), QString());
  }

  void colorsButtonCyclesAndItsArrowOpensTheMenu() {
    QTemporaryDir dir;
    ViewerWindow window(dir.path().toStdString(), {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QToolButton* colors = window.ToolButton(cmd::kColors);
    // A third of the way across is well inside the main part of the split button, away from the
    // arrow.
    QTest::mouseClick(colors, Qt::LeftButton, {}, QPoint(colors->width() / 3, colors->height() / 2));
    QCOMPARE(window.App().Settings.BColor, 128);
    // The colour number keeps red in its lowest byte, so 128 is a dark red of (128, 0, 0). The
    // pixel is taken near the corner, where the background shows.
    QTRY_COMPARE(window.Drawing()->grab().toImage().pixelColor(5, 5), QColor(128, 0, 0));

    // The arrow sits at the button's right edge.
    QTimer::singleShot(0, [&] {
      // Runs from the menu's own event loop: pressing the arrow does not return while the menu is
      // open. The timer therefore has to be set before the press, and hiding the menu is what lets
      // the test go on.
      QTRY_VERIFY(window.ColorsMenuWidget()->isVisible());
      window.ColorsMenuWidget()->hide();
    });
    QTest::mousePress(colors, Qt::LeftButton, {}, QPoint(colors->width() - 3, colors->height() / 2));
    QTest::mouseRelease(colors, Qt::LeftButton, {}, QPoint(colors->width() - 3, colors->height() / 2));
    QCOMPARE(window.App().Settings.BColor, 128);  // the arrow does not cycle
  }

  void acceleratorsWorkInTheTextBox() {
    QTemporaryDir dir;
    WriteFile(dir, "cubestead.ini", "[All]\r\nShowData= 1\r\n");
    const std::string scene = TwoBoxScene(dir);
    ViewerWindow window(dir.path().toStdString(), {scene});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.TextBox()->isVisible());
    // The scene data takes the left 350 pixels while it is shown; hiding it further down must give
    // exactly these to the drawing area.
    QCOMPARE(window.Drawing()->x(), 350);
    const int narrow = window.Drawing()->width();

    // Ctrl+A applies the edited text rather than selecting it all.
    window.TextBox()->setPlainText(QStringLiteral("0, 0, 0, 10, 10, 10, 255"));
    window.TextBox()->setFocus();
    QTest::keyClick(window.TextBox(), Qt::Key_A, Qt::ControlModifier);
    // The text comes back in the program's own spacing and with an eighth value, 0, added. That
    // shows it was parsed and written out again, which selecting the text would not do.
    QCOMPARE(window.TextBox()->toPlainText(), QStringLiteral("0,  0,  0,  10,  10,  10,  255,  0"));
    QCOMPARE(viewer::BlockCount(window.App().Blocks), 1);

    QTest::keyClick(window.TextBox(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(!window.TextBox()->isVisible());
    QVERIFY(!window.DataLabel()->isVisible());
    QCOMPARE(window.Drawing()->x(), 0);
    QCOMPARE(window.Drawing()->width(), narrow + 350);
    QVERIFY(!window.ToolButton(cmd::kData)->isChecked());

    // Emptied first, so that an image left by something else cannot satisfy the check.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(window.Drawing(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), window.Drawing()->size());

    // Only the keypad's plus sizes the model; Shift+Down moves it 10 pixels down.
    const viewer::Vec3f start = window.App().Model.Points[1].Pos;
    QTest::keyClick(window.Drawing(), Qt::Key_Plus);
    QCOMPARE(window.App().Model.Points[1].Pos, start);
    QTest::keyClick(window.Drawing(), Qt::Key_Plus, Qt::KeypadModifier);
    // One step enlarges the model by a factor of 1.2. The result is compared with a small
    // tolerance because it is a float product.
    QVERIFY(std::abs(window.App().Model.Points[1].Pos.x - start.x * 1.2f) < 1e-3f);
    const float y = window.App().Model.Points[1].Pos.y;
    QTest::keyClick(window.Drawing(), Qt::Key_Down, Qt::ShiftModifier);
    // Screen coordinates grow downwards, so moving down adds to y.
    QCOMPARE(window.App().Model.Points[1].Pos.y, y + 10.0f);

    // The digits choose the views (on the keypad too, with Num Lock off as well) and type as usual in
    // the text box.
    auto positions = [&] {
      std::vector<viewer::Vec3f> pos;
      for (const viewer::MeshPoint& p : window.App().Model.Points) pos.push_back(p.Pos);
      return pos;
    };
    // Works out the expected positions on a copy, leaving the window's model alone. The copy is
    // taken after the key has turned the model, so the equality also needs a preset to give the
    // same positions when it is applied a second time.
    auto viewOf = [&](viewer::PresetView preset) {
      viewer::Mesh mesh = window.App().Model;
      viewer::ShowPresetView(mesh, window.App().View, preset);
      std::vector<viewer::Vec3f> pos;
      for (const viewer::MeshPoint& p : mesh.Points) pos.push_back(p.Pos);
      return pos;
    };
    QTest::keyClick(window.Drawing(), Qt::Key_9);
    QVERIFY(positions() == viewOf(viewer::PresetView::ThreeQuarter));
    // With Num Lock off the keypad's 1 arrives as End, still marked as a keypad key, and must
    // choose the same view as the digit.
    QTest::keyClick(window.Drawing(), Qt::Key_End, Qt::KeypadModifier);
    QVERIFY(positions() == viewOf(viewer::PresetView::Front));
    QTest::keyClick(window.Drawing(), Qt::Key_5, Qt::KeypadModifier);
    QCOMPARE(window.App().Settings.Perspective, 1);
    QTest::keyClick(window.Drawing(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(window.TextBox()->isVisible());
    window.TextBox()->setPlainText(QString());
    window.TextBox()->setFocus();
    // Taken before typing: 7 and 5 are view keys in the drawing area, and 5 would switch the
    // perspective back. In the text box they must only become text.
    const std::vector<viewer::Vec3f> before = positions();
    QTest::keyClick(window.TextBox(), Qt::Key_7);
    QTest::keyClick(window.TextBox(), Qt::Key_5);
    QCOMPARE(window.TextBox()->toPlainText(), QStringLiteral("75"));
    QVERIFY(positions() == before);
    QCOMPARE(window.App().Settings.Perspective, 1);

    QTest::keyClick(window.Drawing(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(window.windowTitle(), QStringLiteral("Cubestead:  1.1<sphere>"));
  }

  void sceneTextMenuOnlyForSceneFiles() {
    QTemporaryDir dir;
    WriteFile(dir, "cubestead.ini", "[All]\r\nShowData= 1\r\n");
    {
      ViewerWindow window(dir.path().toStdString(), {});
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      // The signal is emitted directly in place of a right click. Without a file the built-in
      // scene is shown, and the request may give the box the focus but must not open the menu.
      emit window.TextBox()->customContextMenuRequested(QPoint(10, 10));
      QVERIFY(!window.SceneTextMenuWidget()->isVisible());
      QVERIFY(window.TextBox()->hasFocus());
    }
    ViewerWindow window(dir.path().toStdString(), {TwoBoxScene(dir)});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    emit window.TextBox()->customContextMenuRequested(QPoint(10, 10));
    QTRY_VERIFY(window.SceneTextMenuWidget()->isVisible());
    // An open popup holds the mouse and keyboard, so it is closed before the window goes.
    window.SceneTextMenuWidget()->hide();
  }

  void drawingAreaShowsTheBlocksAndDoubleClickResets() {
    QTemporaryDir dir;
    const std::string scene = TwoBoxScene(dir);
    ViewerWindow window(dir.path().toStdString(), {scene});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QString::fromStdString("Cubestead  v1.1     " + scene));
    QVERIFY(window.StatusLabel()->text().startsWith(QStringLiteral("Unique Points: ")));
    const QImage shown = window.Drawing()->grab().toImage();
    QCOMPARE(shown.size(), window.Drawing()->size());
    int surface = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) surface += shown.pixelColor(x, y) == QColor(128, 0, 0) ? 1 : 0;
    // The exact count depends on the window's size and the view, so the limit is only high enough
    // to rule out a few stray pixels.
    QVERIFY2(surface > 1000, "surfaces in the default triangle colour");

    const viewer::Vec3f fitted = window.App().Model.Points[1].Pos;
    // The drag is built by hand to control both button fields: the press names the left button as
    // its cause, the move has no causing button but holds the left one down, and the release
    // leaves none held. The move goes 30 pixels right and 20 down.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), window.Drawing()->mapToGlobal(QPointF(100, 100)),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(window.Drawing(), &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(130, 120), window.Drawing()->mapToGlobal(QPointF(130, 120)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(window.Drawing(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(130, 120), window.Drawing()->mapToGlobal(QPointF(130, 120)),
                        Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(window.Drawing(), &release);
    QVERIFY(!(window.App().Model.Points[1].Pos == fitted));
    QTest::mouseDClick(window.Drawing(), Qt::LeftButton, {}, QPoint(50, 50));
    const viewer::Vec3f reset = window.App().Model.Points[1].Pos;
    QVERIFY(std::abs(reset.x - fitted.x) < 1e-3f && std::abs(reset.y - fitted.y) < 1e-3f &&
            std::abs(reset.z - fitted.z) < 1e-3f);
  }

  void programStartsLoadingOnceTheWindowIsShown() {
    QTemporaryDir dir;
    const std::string scene = TwoBoxScene(dir);
    ViewerWindow window(dir.path().toStdString(), {scene}, viewer::ViewerStart::WhenShown);
    // With WhenShown the constructor only builds the window: the title and status still hold their
    // first texts, and the scene from the command line is loaded after show().
    QVERIFY(!window.Started());
    QCOMPARE(window.windowTitle(), QStringLiteral("Cubestead  1.1"));
    QCOMPARE(window.StatusLabel()->text(), QStringLiteral("Hello"));
    window.show();
    QTRY_VERIFY(window.Started());
    QCOMPARE(window.windowTitle(), QString::fromStdString("Cubestead  v1.1     " + scene));
    // The scene data is hidden by default, so the drawing area, and with it the view, is as wide
    // as the window.
    QCOMPARE(window.App().View.Width, window.width());
  }

  void statusTextIsPaintedBeforeTheCallReturns() {
    // The mesh build sends its progress from inside a command, with no event loop turning.
    QTemporaryDir dir;
    ViewerWindow window(dir.path().toStdString(), {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter;
    window.StatusLabel()->installEventFilter(&counter);
    window.SetStatusText(0, "Unique Points:  8      Triangles:  12      BlocksExt:  0      Blocks:  1");
    // No event loop turns between the call and this check, so a repaint that was merely queued
    // would count 0. Exactly one also rules out needless extra painting.
    QCOMPARE(counter.paints, 1);
    QCOMPARE(window.StatusLabel()->text(),
             QStringLiteral("Unique Points:  8      Triangles:  12      BlocksExt:  0      Blocks:  1"));
  }

  // Part 1 shows only while there is something to say, beside the statistics, which keep their room.
  void loadNoteShowsBesideTheStatisticsOnlyWhenSet() {
    QTemporaryDir dir;
    ViewerWindow window(dir.path().toStdString(), {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.NoteLabel()->isHidden());
    const QString statistics = window.StatusLabel()->text();
    window.SetStatusText(1, "No facets: the file holds 84 bytes but its header promises 1000 facets");
    QVERIFY(window.NoteLabel()->isVisible());
    // The tooltip holds the whole note, whatever part of it the label has room for.
    QCOMPARE(window.NoteLabel()->toolTip(),
             QStringLiteral("No facets: the file holds 84 bytes but its header promises 1000 facets"));
    QCOMPARE(window.StatusLabel()->text(), statistics);
    // A long note must take its room from elsewhere: the statistics stay at least as wide as their
    // text asks for.
    QVERIFY(window.StatusLabel()->width() >= window.StatusLabel()->sizeHint().width());
    window.SetStatusText(1, "");
    QVERIFY(window.NoteLabel()->isHidden());
  }

  void wheelOverTheTextBoxSizesTheModel() {
    QTemporaryDir dir;
    WriteFile(dir, "cubestead.ini", "[All]\r\nShowData= 1\r\n");
    ViewerWindow window(dir.path().toStdString(), {TwoBoxScene(dir)});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const float before = window.App().Model.Points[1].Pos.x;
    // In a scrolling text box it is the viewport that receives wheel events, not the box around
    // it. One notch away from the user enlarges the model by 1.2, as the keypad's plus does.
    QWidget* viewport = window.TextBox()->viewport();
    QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QVERIFY(std::abs(window.App().Model.Points[1].Pos.x - before * 1.2f) < 1e-3f);
  }

  // A size kept in a damaged settings file, far beyond any screen, asked for a frame buffer of tens
  // of gigabytes and ended the program at start; the window fits on the screen instead.
  void hugeKeptSizeFitsTheScreen() {
    QTemporaryDir dir;
    WriteFile(dir, "cubestead.ini", "[All]\r\nLeft= 0\r\nTop= 0\r\nWidth= 99999\r\nHeight= 99999\r\n");
    ViewerWindow window(dir.path().toStdString(), {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->availableGeometry();
    QVERIFY2(
        window.frameGeometry().width() <= screen.width() && window.frameGeometry().height() <= screen.height(),
        qPrintable(QStringLiteral("%1 x %2").arg(window.frameGeometry().width()).arg(window.frameGeometry().height())));
    // The view follows the drawing area after it was fitted, not the 99999 from the file. The
    // reset then draws a frame of that size, and a null image would mean that there was none.
    QCOMPARE(window.App().View.Width, window.Drawing()->width());
    window.Dispatch(cmd::kReset);
    QVERIFY(!window.Drawing()->FrameImage().isNull());
  }

  // In a window too narrow for the toolbar, the buttons it cannot show are offered in the menu of
  // its extension arrow (the arrow did nothing, so Data, Settings and Help could not be reached).
  void narrowWindowOffersTheHiddenButtonsInTheExtensionMenu() {
    QTemporaryDir dir;
    ViewerWindow window(dir.path().toStdString(), {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(350, 400);
    // The toolbar hides the buttons when it is laid out again, which may come after resize() has
    // returned, hence the wait.
    QTRY_VERIFY(!window.ToolButton(cmd::kHelp)->isVisible());
    // This is the object name Qt itself gives the arrow button of a toolbar; there is no public
    // call that returns it.
    auto* extension = window.Tools()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(extension && extension->isVisible());
    QVERIFY(extension->menu());
    QAction* data = nullptr;
    for (QAction* a : extension->menu()->actions())
      if (a->text() == QStringLiteral("Data")) data = a;
    QVERIFY(data);
    data->trigger();
    QCOMPARE(window.App().Settings.ShowData, 1);
  }

  // A file dropped on the window, or on its text box, opens as Open opens it.
  void aDroppedStlFileOpens() {
    QTemporaryDir dir;
    ViewerWindow window(dir.path().toStdString(), {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const std::string cube = WriteFile(dir, "dropped cube.stl", SolidStl(10));
    QVERIFY(DropFile(&window, cube));
    QCOMPARE(window.App().Settings.CurrentFileName, cube);
    QCOMPARE(viewer::TriangleCount(window.App().Model), 12);
    QCOMPARE(window.windowTitle(), QString::fromStdString("Cubestead  v1.1     " + cube));
    // An STL file has no editable scene text, so the box names the kind of file and its path
    // instead.
    QCOMPARE(window.TextBox()->toPlainText(), QString::fromStdString("<STLA File>\n" + cube));
    const std::string tetra = WriteFile(dir, "tetra.stl", SolidStl(0));
    // Dropped on the viewport, because that is the part of the text box that gets the drop; left
    // to itself, a text box would take the file's address as text.
    QVERIFY(DropFile(window.TextBox()->viewport(), tetra));
    QCOMPARE(viewer::TriangleCount(window.App().Model), 4);
    // The text box took no text of the drop.
    QCOMPARE(window.TextBox()->toPlainText(), QString::fromStdString("<STLA File>\n" + tetra));
    // File > Open Recent lists both, the latest first.
    const QList<QAction*> recent = window.RecentMenu()->actions();
    QVERIFY(window.RecentMenu()->menuAction()->isEnabled());
    QCOMPARE(recent[0]->text(), QString::fromStdString("&1  " + tetra));
    QCOMPARE(recent[1]->text(), QString::fromStdString("&2  " + cube));
    // The third entry exists but is hidden: the menu keeps unused entries out of sight, so
    // visibility counts here rather than the number of actions.
    QVERIFY(recent[1]->isVisible() && !recent[2]->isVisible());
    recent[1]->trigger();
    QCOMPARE(window.App().Settings.CurrentFileName, cube);
  }

  // With Watch File on, a file changed on disk is read again; one that cannot be read keeps the
  // model shown and the watch, the note says why, and the next good version is read.
  void aFailedReloadKeepsTheMeshAndTheWatch() {
    QTemporaryDir dir;
    const std::string part = WriteFile(dir, "part.stl", SolidStl(10));
    ViewerWindow window(dir.path().toStdString(), {part});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The watch is off unless asked for, even with a file open.
    QVERIFY(window.WatchedPaths().isEmpty());
    window.Dispatch(cmd::kWatchFile);
    const QString file = QString::fromStdString(part);
    QVERIFY(window.WatchedPaths().contains(file));
    // The folder is watched along with the file, because a file replaced by another shows up as a
    // change of its folder.
    QVERIFY(window.WatchedPaths().contains(dir.path()));

    // Broken off after the first corner, so it holds no complete facet. The wait is generous, as a
    // change is read only once the file has rested for a while.
    WriteFile(dir, "part.stl", "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n");
    QTRY_VERIFY_WITH_TIMEOUT(window.NoteLabel()->text().contains(QStringLiteral("the model shown was kept")), 5000);
    QCOMPARE(viewer::TriangleCount(window.App().Model), 12);
    QVERIFY(window.WatchedPaths().contains(file));
    QCOMPARE(window.App().Settings.CurrentFileName, part);

    // Saved as many programs save: a new file renamed over the old one.
    WriteFile(dir, "part.stl.new", SolidStl(0));
    // The rename puts another file under the old name, and a watch on the old file ends with it.
    // The model changing to 4 triangles shows that the replacement was noticed all the same.
    QVERIFY(std::rename((part + ".new").c_str(), part.c_str()) == 0);
    QTRY_COMPARE_WITH_TIMEOUT(viewer::TriangleCount(window.App().Model), int64_t{4}, 5000);
    QVERIFY(window.NoteLabel()->isHidden());
    // The watch on the new file has to be back before the next write: that one changes the
    // contents in place, which the folder's own watch need not report.
    QTRY_VERIFY_WITH_TIMEOUT(window.WatchedPaths().contains(file), 5000);
    WriteFile(dir, "part.stl", SolidStl(10));
    QTRY_COMPARE_WITH_TIMEOUT(viewer::TriangleCount(window.App().Model), int64_t{12}, 5000);

    window.Dispatch(cmd::kWatchFile);
    QVERIFY(window.WatchedPaths().isEmpty());
  }

  // Status part 2 shows the measuring while Tools > Measure is on, and hides when it is off.
  void measureTextShowsInItsOwnStatusPart() {
    QTemporaryDir dir;
    ViewerWindow window(dir.path().toStdString(), {WriteFile(dir, "cube.stl", SolidStl(10))});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.ToolLabel()->isHidden());
    const QString statistics = window.StatusLabel()->text();
    window.Dispatch(cmd::kMeasure);
    QVERIFY(window.ToolLabel()->isVisible());
    QCOMPARE(window.ToolLabel()->text(), QStringLiteral("Measure: click two points on the model"));
    // The box is fitted to the drawing area, so a click in the middle hits the model and counts as
    // the first point.
    const QPoint centre = window.Drawing()->rect().center();
    QTest::mouseClick(window.Drawing(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(window.ToolLabel()->text(), QStringLiteral("Measure: click a second point"));
    QCOMPARE(window.StatusLabel()->text(), statistics);
    // Escape drops the point already chosen but leaves measuring on, so the first prompt returns;
    // dispatching the command again is what ends it.
    QTest::keyClick(window.Drawing(), Qt::Key_Escape);
    QCOMPARE(window.ToolLabel()->text(), QStringLiteral("Measure: click two points on the model"));
    window.Dispatch(cmd::kMeasure);
    QVERIFY(window.ToolLabel()->isHidden());
  }

  void settingsReadAtCreationAndWrittenAtClose() {
    QTemporaryDir dir;
    std::filesystem::path folder = dir.path().toStdString();
    WriteFile(dir, "cubestead.ini", "[All]\r\nDisplayType= 2\r\nPointSize= 3\r\n");
    const std::string scene = TwoBoxScene(dir);
    {
      ViewerWindow window(folder, {scene});
      // Checked before show(): the settings are read while the window is built, and DisplayType 2
      // stands for lines.
      QVERIFY(window.ToolButton(cmd::kLines)->isChecked());
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      window.Dispatch(cmd::kPointSize);
      window.close();
    }
    common::IniProfile p = common::ReadIniProfile(folder / "cubestead.ini");
    QCOMPARE(common::GetProfileString(p, "All", "CurrentFileName", ""), scene);
    QCOMPARE(common::GetProfileString(p, "All", "DisplayType", ""), std::string("2"));
    QCOMPARE(common::GetProfileString(p, "All", "PointSize", ""), std::string("3"));
    // The file read at the start had only the [All] section, so this one must come from the
    // program writing its full settings.
    QVERIFY(common::IniProfileText(p).find("[Colors]") != std::string::npos);
  }
};

// Supplies main() with the application object the widgets need and runs the test class. The class
// is declared in a .cpp file, so the generated .moc has to be included after it; without it the
// Q_OBJECT members would be undefined at link time.
QTEST_MAIN(ViewerWindowTest)
#include "viewer_window_test.moc"
