/*
 * Drives the dialogs, clipboard and text windows of QtDesktop against real Qt widgets and checks
 * both what the user would see and what the caller gets back. A dialog call blocks in its own
 * event loop, so a test queues its answer with WhenShown first and makes the call second. The
 * answer runs inside that loop, records what it needs while the dialog exists, and closes it.
 * Openers run as separate processes instead, so that test waits for them to end before it looks at
 * the windows. A new window and a new QtDesktop are made for each test function.
 */
#include "common/qt/qt_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "common/qt/compact_input_box.h"

namespace common {
namespace {

// Runs answer on the modal dialog of type Dialog once it is up (the caller then runs the call that
// shows it); a missing dialog fails the test.
template <class Dialog>
void WhenShown(std::function<void(Dialog&)> answer) {
  // A zero timer fires on the first pass of the next event loop to run, here the one inside the
  // dialog's exec(), when the dialog is already the active modal widget. The answer must close the
  // dialog, or the call under test doesn't return. It may capture the test's locals by reference,
  // because the test function is still blocked in that call when it runs.
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    QVERIFY2(dialog != nullptr, "the dialog is not up");
    answer(*dialog);
  });
}

// HasPosition, X and Y are left at their defaults; a test that wants a position of its own sets
// them afterwards.
InputBoxRequest Input(const char* title, const char* prompt, const char* text, bool compact) {
  InputBoxRequest request;
  request.Title = title;
  request.Prompt = prompt;
  request.DefaultText = text;
  request.Compact = compact;
  return request;
}

// An empty suffix makes RunFileDialog skip setDefaultSuffix. FileName isn't set here, so a test
// picks or types the name in the dialog itself.
FileDialogRequest FileRequest(const char* title, const QString& folder, const char* filter, const char* suffix) {
  FileDialogRequest request;
  request.Title = title;
  request.Folder = folder.toStdString();
  request.Filter = filter;
  request.DefaultSuffix = suffix;
  return request;
}

// QFileDialog's accept() is protected; QDialog's is public and reaches it.
void Accept(QDialog& dialog) { dialog.accept(); }

}  // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after it; a slot whose
// name ends in _data supplies the rows for the test of the same name.
class QtDesktopTest : public QObject {
  Q_OBJECT
 private slots:
  // The camera sound is an empty address because no test here plays it.
  void init() {
    window_ = std::make_unique<QWidget>();
    window_->resize(400, 300);
    window_->show();
    desktop_ = std::make_unique<QtDesktop>(*window_, QUrl());
  }
  // The desktop goes first: it holds a reference to the window, and its destructor still deals
  // with opener processes that are children of the window. Text windows left open are the window's
  // children too and go with it.
  void cleanup() {
    desktop_.reset();
    window_.reset();
  }

  void messageBoxAnswersByButtonAndEscape() {
    struct Case {
      const char* name;
      MessageButtons buttons;
      QMessageBox::StandardButton pressed;  // NoButton: Escape
      MessageAnswer answer;
    };
    // The Escape rows pin down the answer where no button is clicked: Cancel where there is one,
    // No for YesNo, and Ok when Ok is the only button.
    const Case cases[] = {
        {"Ok", MessageButtons::Ok, QMessageBox::Ok, MessageAnswer::Ok},
        {"Escape on Ok", MessageButtons::Ok, QMessageBox::NoButton, MessageAnswer::Ok},
        {"OkCancel: Ok", MessageButtons::OkCancel, QMessageBox::Ok, MessageAnswer::Ok},
        {"Escape on OkCancel", MessageButtons::OkCancel, QMessageBox::NoButton, MessageAnswer::Cancel},
        {"YesNo: Yes", MessageButtons::YesNo, QMessageBox::Yes, MessageAnswer::Yes},
        {"Escape on YesNo", MessageButtons::YesNo, QMessageBox::NoButton, MessageAnswer::No},
        {"YesNoCancel: No", MessageButtons::YesNoCancel, QMessageBox::No, MessageAnswer::No},
        {"Escape on YesNoCancel", MessageButtons::YesNoCancel, QMessageBox::NoButton, MessageAnswer::Cancel},
    };
    for (const Case& c : cases) {
      QString shown;
      WhenShown<QMessageBox>([&](QMessageBox& box) {
        // Read here because the box is a local of ShowMessage and is gone once that returns. The
        // name is the one Qt itself gives the label holding the message text.
        shown = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        if (c.pressed == QMessageBox::NoButton) QTest::keyClick(&box, Qt::Key_Escape);
        else box.button(c.pressed)->click();
      });
      QCOMPARE(desktop_->ShowMessage("Caption", "<b>as written</b>", c.buttons, MessageIcon::Question), c.answer);
      QCOMPARE(shown, QStringLiteral("<b>as written</b>"));
    }
  }

  void dialogsGoWhereTheWindowPlacesThem() {
    QList<DialogKind> asked;
    // The function refers to locals of this test, which is fine because cleanup destroys the
    // desktop that holds it before another test can show a dialog.
    desktop_->PlaceDialog = [&](DialogKind kind) -> std::optional<QPoint> {
      asked << kind;
      return QPoint(120, 80);
    };
    QPoint messageAt, inputAt, colorAt;
    WhenShown<QMessageBox>([&](QMessageBox& box) {
      messageAt = box.pos();
      box.accept();
    });
    desktop_->ShowMessage("Caption", "Text", MessageButtons::Ok, MessageIcon::None);
    WhenShown<CompactInputBox>([&](CompactInputBox& box) {
      inputAt = box.pos();
      box.reject();
    });
    desktop_->InputBox(Input("Title", "", "", true));
    WhenShown<QColorDialog>([&](QColorDialog& dialog) {
      colorAt = dialog.pos();
      dialog.reject();
    });
    std::array<int32_t, 16> custom{};
    desktop_->ChooseColor(0, custom);
    // Compared before the last input box below: InputBox asks for a place even when the request
    // brings its own, so the list would then have a fourth entry.
    QCOMPARE(asked, (QList<DialogKind>{DialogKind::Message, DialogKind::Input, DialogKind::Color}));
    QCOMPARE(messageAt, QPoint(120, 80));
    QCOMPARE(inputAt, QPoint(120, 80));
    QCOMPARE(colorAt, QPoint(120, 80));

    // A request's own position wins over the window's placement.
    WhenShown<CompactInputBox>([&](CompactInputBox& box) {
      inputAt = box.pos();
      box.reject();
    });
    InputBoxRequest placed = Input("Title", "", "", true);
    placed.HasPosition = true;
    placed.X = 300;
    placed.Y = 40;
    desktop_->InputBox(placed);
    QCOMPARE(inputAt, QPoint(300, 40));
  }

  void inputBoxesGiveTheTextOrNothing() {
    WhenShown<CompactInputBox>([](CompactInputBox& box) {
      QCOMPARE(box.Field()->text(), QStringLiteral("20:50"));
      // The compact box has its prompt as the field's tooltip, while the QInputDialog below shows
      // it as a label.
      QCOMPARE(box.Field()->toolTip(), QStringLiteral("Enter Z0:Z"));
      box.Field()->setText(QStringLiteral("-:80"));
      box.accept();
    });
    QCOMPARE(desktop_->InputBox(Input("Z", "Enter Z0:Z", "20:50", true)), std::optional<std::string>("-:80"));
    WhenShown<QInputDialog>([](QInputDialog& box) {
      QCOMPARE(box.labelText(), QStringLiteral("Prompt"));
      box.setTextValue(QStringLiteral("typed"));
      box.accept();
    });
    QCOMPARE(desktop_->InputBox(Input("T", "Prompt", "d", false)), std::optional<std::string>("typed"));
    WhenShown<QInputDialog>([](QInputDialog& box) { box.reject(); });
    // The default text is empty here, so this tells a cancelled box (nothing) from one accepted
    // with an empty text.
    QCOMPARE(desktop_->InputBox(Input("T", "Prompt", "", false)), std::nullopt);
  }

  void colorDialogKeepsTheSixteenCustomColors() {
    std::array<int32_t, 16> custom{};
    // Each entry differs, and no channel overflows into the next: the last is 0x010203 * 16 =
    // 0x00102030. Entry 3 is 0x010203 * 4 = 0x0004080C, which is red 0x0C, green 0x08, blue 0x04.
    for (int i = 0; i < 16; ++i) custom[static_cast<std::size_t>(i)] = 0x00010203 * (i + 1);
    QColor shownInitial, shownCustom3;
    WhenShown<QColorDialog>([&](QColorDialog& dialog) {
      shownInitial = dialog.currentColor();
      // Qt keeps the custom colours in one list shared by all colour dialogs, hence the static
      // calls. ChooseColor fills it before exec(), so the caller's colours are already there.
      shownCustom3 = QColorDialog::customColor(3);
      QColorDialog::setCustomColor(15, QColor(0x40, 0x50, 0x60));  // the user keeps a colour
      dialog.setCurrentColor(QColor(0x11, 0x22, 0x33));
      dialog.accept();
    });
    // The chosen red 0x11, green 0x22, blue 0x33 comes back with red in the low byte, as
    // 0x00332211.
    QCOMPARE(desktop_->ChooseColor(0x000000FF, custom), std::optional<int32_t>(0x00332211));
    QCOMPARE(shownInitial, QColor(0xFF, 0, 0));  // 0x00BBGGRR: red in the low byte
    QCOMPARE(shownCustom3, QColor(0x0C, 0x08, 0x04));
    QCOMPARE(custom[15], 0x00605040);
    QCOMPARE(custom[3], 0x0004080C);  // an untouched custom colour comes back as it went in

    // Cancel: no colour, but the custom colours changed in the dialog are kept.
    WhenShown<QColorDialog>([](QColorDialog& dialog) {
      QColorDialog::setCustomColor(0, QColor(1, 2, 3));
      dialog.reject();
    });
    QCOMPARE(desktop_->ChooseColor(0, custom), std::nullopt);
    QCOMPARE(custom[0], 0x00030201);
  }

  void fileDialogsStartWhereAskedAndAddTheSuffix() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The temporary QFile closes at the end of the statement and leaves an empty file behind. The
    // open dialog takes existing files only, so without it the accept below would not go through.
    QFile(dir.filePath(QStringLiteral("kitchen.dat"))).open(QIODevice::WriteOnly);
    QString folderShown, filterShown;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
      folderShown = dialog.directory().absolutePath();
      filterShown = dialog.selectedNameFilter();
      QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
      dialog.selectFile(QStringLiteral("kitchen.dat"));
      Accept(dialog);
    });
    const FileDialogRequest open = FileRequest("Open", dir.path(), "Layouts (*.dat)", "");
    QCOMPARE(desktop_->OpenFileDialog(open), std::optional<std::string>(dir.filePath("kitchen.dat").toStdString()));
    QCOMPARE(folderShown, QDir(dir.path()).absolutePath());
    QCOMPARE(filterShown, QStringLiteral("Layouts (*.dat)"));

    WhenShown<QFileDialog>([](QFileDialog& dialog) {
      QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
      // Finds the name field of Qt's own dialog by its object name, which works because the native
      // dialog is switched off. The name is typed without an ending so that the default suffix has
      // to supply it.
      dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("plan"));
      Accept(dialog);
    });
    const FileDialogRequest save = FileRequest("Save As", dir.path(), "Layouts (*.dat)", "dat");
    // The file needn't exist for saving, and as the folder is new there is no plan.dat that would
    // bring up Qt's question about overwriting.
    QCOMPARE(desktop_->SaveFileDialog(save), std::optional<std::string>(dir.filePath("plan.dat").toStdString()));

    WhenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    QCOMPARE(desktop_->OpenFileDialog(open), std::nullopt);
  }

  void clipboardTakesTextAndImages() {
    // Line ends, runs of blanks and quotes must come back exactly as they went in.
    desktop_->SetClipboardText("\r\nChair   5' 0\"");
    QCOMPARE(desktop_->ClipboardText(), std::optional<std::string>("\r\nChair   5' 0\""));
    PixelImage image;
    image.Width = 2;
    image.Height = 1;
    // Two pixels for 2 x 1: with any other count SetClipboardImage returns without touching the
    // clipboard. Red is in the third byte here (0xFFRRGGBB), the reverse of the colour dialog's
    // values.
    image.Pixels = {0xFFFF0000u, 0xFF0000FFu};
    desktop_->SetClipboardImage(image);
    const QImage got = QGuiApplication::clipboard()->image();
    QCOMPARE(got.size(), QSize(2, 1));
    QCOMPARE(got.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(got.pixelColor(1, 0), QColor(Qt::blue));
  }

  // Whether the desktop could open a file is told by the opener's exit status (or, without an opener,
  // by Qt's desktop services, which offscreen never open anything); where it could not, the file's
  // text shows in a read-only window of the program.
  void filesTheDesktopCannotOpenShowInATextWindow_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no opener") << QString() << true;
    QTest::newRow("the opener fails") << QStandardPaths::findExecutable(QStringLiteral("false")) << true;
    // The shell itself starts, so this doesn't end in FailedToStart: the shell can't find the
    // program, its wait gives status 127, and the finished handler shows the text.
    QTest::newRow("the opener is missing") << QStringLiteral("/nonexistent/xdg-open") << true;
    QTest::newRow("the opener opens it") << QStandardPaths::findExecutable(QStringLiteral("true")) << false;
  }
  void filesTheDesktopCannotOpenShowInATextWindow() {
    QFETCH(QString, opener);
    QFETCH(bool, shown);
    QTemporaryDir dir;
    const QString utf8 = dir.filePath(QStringLiteral("library.txt"));
    const QString cp1252 = dir.filePath(QStringLiteral("itemlist.txt"));
    {
      // The block closes both files, and so writes them out, before anything reads them. The first
      // holds ü as the two bytes C3 BC. In the second the single byte FC is not valid UTF-8, so
      // FileText reads the whole file as Windows-1252, where FC is ü and 80 is the euro sign.
      QFile file(utf8);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("Chairs\r\nSt\xC3\xBChle\r\n");
      QFile old(cp1252);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("Desc:\t\tSt\xFChle \x80 2\r\n");
    }
    desktop_->Opener = opener;
    desktop_->OpenOrShowText(utf8.toStdString(), "library.txt", "");
    desktop_->OpenOrShowText(cp1252.toStdString(), "itemlist.txt", "");
    // A web address has no local file to fall back on, so the text given here is what the window
    // shows.
    desktop_->OpenOrShowText("https://help.example/sw/page.htm", "Online Help", "The page, offline.\r\nLine 2");
    // The fallback runs from the process's finished handler, so the windows can be judged only
    // when no opener is left running. This wait also runs the event loop that delivers the signal;
    // without an opener the count is 0 from the start.
    QTRY_COMPARE(desktop_->RunningOpeners(), 0);
    QCOMPARE(desktop_->TextWindow(QStringLiteral("library.txt")) != nullptr, shown);
    QCOMPARE(desktop_->TextWindow(QStringLiteral("itemlist.txt")) != nullptr, shown);
    QCOMPARE(desktop_->TextWindow(QStringLiteral("Online Help")) != nullptr, shown);
    if (!shown) return;
    QPlainTextEdit* library = desktop_->TextWindow(QStringLiteral("library.txt"));
    QVERIFY(library->isVisible());
    QVERIFY(library->isReadOnly());
    QCOMPARE(library->windowTitle(), QStringLiteral("library.txt"));
    QCOMPARE(library->toPlainText(), QStringLiteral("Chairs\nStühle\n"));
    QCOMPARE(desktop_->TextWindow(QStringLiteral("itemlist.txt"))->toPlainText(),
             QStringLiteral("Desc:\t\tStühle € 2\n"));  // not UTF-8: read as Windows-1252
    // This text never passes through FileText; ShowTextWindow turns its CR LF into a plain line
    // end by itself.
    QCOMPARE(desktop_->TextWindow(QStringLiteral("Online Help"))->toPlainText(),
             QStringLiteral("The page, offline.\nLine 2"));

    // Asked again, the window that is still open shows the new text; none is added.
    desktop_->ShowTextWindow("library.txt", "again");
    QCOMPARE(desktop_->TextWindow(QStringLiteral("library.txt")), library);
    QCOMPARE(library->toPlainText(), QStringLiteral("again"));
    // One window for each of the three titles; the second call for library.txt reused its window.
    QCOMPARE(window_->findChildren<QPlainTextEdit*>(QStringLiteral("textWindow")).size(), 3);
  }

 private:
  // Declared before the desktop, so that it is also destroyed after it if cleanup hasn't run.
  std::unique_ptr<QWidget> window_;
  std::unique_ptr<QtDesktop> desktop_;
};

}  // namespace common

// Makes a main() with a QApplication, which widgets need. The moc include below is required
// because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(common::QtDesktopTest)
#include "qt_desktop_test.moc"
