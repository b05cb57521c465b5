// Two editors on one program folder, both on layouts/untitled.dat: the second one's save meets the
// first one's saved work and asks, in a box with the buttons Yes, Save As and Cancel.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "editor/document/layout_file.h"
#include "editor/shell/commands.h"
#include "editor/shell/qt/main_window.h"

using editor::MainWindow;

namespace {

void AddBox(MainWindow& window) {
  editor::AddDrawnItem(window.State().Document, window.Settings(), editor::kShapeBox, {0, 0, 40, 40});
}

int32_t ItemsOnDisk(const std::string& file) {
  const common::Result<editor::LayoutFileContents> contents = editor::ReadLayoutFile(file);
  return contents ? contents->ItemCount : -1;
}

// Presses the button with the given text of the next message box and notes the box's text and buttons.
void AnswerNextBox(const QString& press, QString& text, QStringList& buttons) {
  QTimer::singleShot(0, [press, &text, &buttons] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    text = box->text();
    for (QAbstractButton* b : box->buttons()) {
      buttons << b->text();
      if (b->text() == press) b->click();
    }
  });
}

}  // namespace

class TwoEditorsTest : public QObject {
  Q_OBJECT
 private slots:
  void theSecondSaveAsksBeforeOverwritingTheFirst() {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const std::filesystem::path folder = dir.path().toStdString();
    MainWindow first(folder);
    MainWindow second(folder);
    QVERIFY(second.State().SecondEditor);
    const std::string file = first.State().Document.FileName;
    QCOMPARE(second.State().Document.FileName, file);

    AddBox(first);
    first.RunCommand(editor::kCmdSave);
    QCOMPARE(ItemsOnDisk(file), 1);
    AddBox(second);
    AddBox(second);
    QString text;
    QStringList buttons;
    AnswerNextBox(QStringLiteral("Cancel"), text, buttons);
    second.RunCommand(editor::kCmdSave);
    QCOMPARE(text, QString::fromStdString(file + " was changed by another program since it was opened. Overwrite it?"));
    QCOMPARE(buttons.size(), 3);
    for (const char* expected : {"Yes", "Save As", "Cancel"})
      QVERIFY2(buttons.contains(QLatin1String(expected)), expected);
    QCOMPARE(ItemsOnDisk(file), 1);
    QCOMPARE(second.State().Document.Dirty, 1);

    buttons.clear();
    AnswerNextBox(QStringLiteral("Yes"), text, buttons);
    second.RunCommand(editor::kCmdSave);
    QCOMPARE(ItemsOnDisk(file), 2);
    QCOMPARE(second.State().Document.Dirty, 0);
  }
};

QTEST_MAIN(TwoEditorsTest)
#include "two_editors_test.moc"
