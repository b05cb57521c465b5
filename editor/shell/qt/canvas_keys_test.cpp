// The canvas's keys in the window: arrow keys move the selection (and scroll the view when nothing
// is selected), Tab walks the items and scrolls to them, Escape ends a drag, and the rest of the
// window keeps its keys.

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "common/text_field.h"
#include "editor/shell/command_tables.h"
#include "editor/shell/commands.h"
#include "editor/shell/qt/canvas_widget.h"
#include "editor/shell/qt/content_list_widget.h"
#include "editor/shell/qt/main_window.h"

using editor::MainWindow;

namespace {

std::filesystem::path FolderOf(const QTemporaryDir& dir) { return dir.path().toStdString(); }

void AddBox(MainWindow& window, editor::ItemRect r, int32_t selected, const char* desc = "Desk") {
  editor::LayoutDocument& doc = window.State().Document;
  editor::LayoutItem item;
  item.Shape = editor::kShapeBox;
  item.X1 = r.x1;
  item.Y1 = r.y1;
  item.X2 = r.x2;
  item.Y2 = r.y2;
  item.ScaleFactor = 20;
  item.Selected = selected;
  common::SetFieldText(item.Desc, desc);
  doc.Items.resize(static_cast<std::size_t>(doc.ItemCount) + 1);
  doc.Items.push_back(item);
  ++doc.ItemCount;
}

editor::ItemRect Stored(const MainWindow& window, int32_t i) {
  const editor::LayoutItem& item = const_cast<MainWindow&>(window).State().Document.Items[static_cast<std::size_t>(i)];
  return {item.X1, item.Y1, item.X2, item.Y2};
}

void SendKey(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {}, bool repeat = false) {
  QKeyEvent event(type, key, modifiers, QString(), repeat);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

class CanvasKeysTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
  }

  void arrowKeysMoveTheSelectionAndShowIt() {
    MainWindow window(FolderOf(dir_));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    AddBox(window, {40, 40, 100, 80}, 1);
    AddBox(window, {200, 40, 240, 80}, 0, "Chair");
    editor::CanvasWidget* canvas = window.Canvas();
    canvas->setFocus();
    QVERIFY(canvas->hasFocus());
    QCOMPARE(window.Settings().PPC, 20);  // the defaults made to agree at start: SF 20, FPC 1
    QTest::keyClick(canvas, Qt::Key_Right);
    QCOMPARE(Stored(window, 1), (editor::ItemRect{60, 40, 120, 80}));
    QCOMPARE(Stored(window, 2), (editor::ItemRect{200, 40, 240, 80}));
    QCOMPARE(window.State().Document.Dirty, 1);
    QVERIFY(window.StatusPart(1)->text().startsWith(QStringLiteral("Desk:   ")));
    QVERIFY(window.StatusPart(0)->text().startsWith(QStringLiteral("Loc: ")));
    // A held key: a press, its repeats, one release.
    SendKey(canvas, QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
    for (int i = 0; i < 2; ++i) {
      SendKey(canvas, QEvent::KeyRelease, Qt::Key_Down, Qt::ControlModifier, true);
      SendKey(canvas, QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier, true);
    }
    SendKey(canvas, QEvent::KeyRelease, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(Stored(window, 1), (editor::ItemRect{60, 640, 120, 680}));
    QTest::keyClick(canvas, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(Stored(window, 1).x1, 58);  // an inch: 36 inches in, now 35
    // Ten cells at a time up to the canvas's top edge, and no further.
    for (int i = 0; i < 5; ++i) QTest::keyClick(canvas, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(Stored(window, 1).y1, 0);
    // The view follows the moved item off to the right.
    for (int i = 0; i < 8; ++i) QTest::keyClick(canvas, Qt::Key_Right, Qt::ControlModifier);
    const editor::CanvasPoint origin = window.State().Canvas.ViewOrigin;
    QVERIFY(origin.x > 0);
    QCOMPARE(window.CanvasView()->horizontalScrollBar()->value(), origin.x);
    QVERIFY(Stored(window, 1).x2 <= origin.x + window.CanvasView()->viewport()->width());

    // Nothing selected: the arrow keys scroll the view as they always did.
    window.RunCommand(editor::kCmdUnselectAll);
    const int scrolled = window.CanvasView()->horizontalScrollBar()->value();
    const editor::ItemRect before = Stored(window, 1);
    QTest::keyClick(canvas, Qt::Key_Left);
    QVERIFY(window.CanvasView()->horizontalScrollBar()->value() < scrolled);
    QCOMPARE(Stored(window, 1), before);

    // Arrange > Move Selection Right shows its key without binding it (the canvas keeps its held
    // keys), and moves the selection one cell as the key does.
    QAction* right = window.MenuBarAction(editor::kCmdMoveSelectionRight);
    QVERIFY(right != nullptr && right->text().endsWith(QStringLiteral("\tRight")));
    QVERIFY(right->shortcuts().isEmpty());
    window.RunCommand(editor::kCmdSelectAll);
    const editor::ItemRect chair = Stored(window, 2);
    right->trigger();
    QCOMPARE(Stored(window, 1).x1, before.x1 + 20);
    QCOMPARE(Stored(window, 2).x1, chair.x1 + 20);
  }

  void tabWalksTheItemsAndScrollsToThem() {
    MainWindow window(FolderOf(dir_));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    editor::CanvasWidget* canvas = window.Canvas();
    // An empty layout: Tab moves the focus on, as elsewhere.
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Tab);
    QVERIFY(!canvas->hasFocus());
    AddBox(window, {40, 40, 100, 80}, 0, "Desk");
    AddBox(window, {2000, 1900, 2100, 2000}, 0, "Bed");
    window.FillList();
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Tab);
    QVERIFY(canvas->hasFocus());
    QCOMPARE(window.State().Document.Items[1].Selected, 1);
    QTest::keyClick(canvas, Qt::Key_Tab);
    QCOMPARE(window.State().Document.Items[1].Selected, 0);
    QCOMPARE(window.State().Document.Items[2].Selected, 1);
    QVERIFY(window.StatusPart(1)->text().startsWith(QStringLiteral("Bed:   ")));
    const QScrollBar* h = window.CanvasView()->horizontalScrollBar();
    const QScrollBar* v = window.CanvasView()->verticalScrollBar();
    const QWidget* view = window.CanvasView()->viewport();
    QVERIFY(h->value() <= 2000 && h->value() + view->width() >= 2100);
    QVERIFY(v->value() <= 1900 && v->value() + view->height() >= 2000);
    QTest::keyClick(canvas, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(window.State().Document.Items[1].Selected, 1);
    QCOMPARE(h->value(), 40);  // just far enough back to show the desk
    QCOMPARE(v->value(), 40);
    // Edit > Select Next Item shows its key and does what Tab does, wherever the focus is.
    QAction* next = window.MenuBarAction(editor::kCmdSelectNextItem);
    QVERIFY(next->text().endsWith(QStringLiteral("\tTab")));
    QVERIFY(next->shortcuts().isEmpty());
    next->trigger();
    QCOMPARE(window.State().Document.Items[2].Selected, 1);
    // Ctrl+Tab leaves the canvas.
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(!canvas->hasFocus());
  }

  void escapeEndsADragWithTheItemsBack() {
    MainWindow window(FolderOf(dir_));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    AddBox(window, {40, 40, 100, 80}, 0);
    window.RunCommand(editor::kCmdSelectMode);
    editor::CanvasWidget* canvas = window.Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(60, 60));
    QVERIFY(canvas->hasFocus());  // the press gives the canvas the keyboard focus
    QMouseEvent move(QEvent::MouseMove, QPointF(160, 120), canvas->mapToGlobal(QPointF(160, 120)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QCOMPARE(Stored(window, 1), (editor::ItemRect{140, 100, 200, 140}));
    QTest::keyClick(canvas, Qt::Key_Escape);
    QCOMPARE(Stored(window, 1), (editor::ItemRect{40, 40, 100, 80}));
    QCOMPARE(window.State().Document.Dirty, 0);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(160, 120));
    QCOMPARE(Stored(window, 1), (editor::ItemRect{40, 40, 100, 80}));
    // The window's other keys still work with the canvas focused.
    QTest::keyClick(canvas, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(window.State().Document.ItemCount, 2);
  }

 private:
  QTemporaryDir dir_;
};

QTEST_MAIN(CanvasKeysTest)
#include "canvas_keys_test.moc"
