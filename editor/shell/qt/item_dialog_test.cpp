/*
 * Drives the item dialog as a user would and checks both its controls and what reaches the
 * document. Most tests go through RunDialog, which opens the dialog by EditItemProperties and runs
 * the test's lambda inside the modal loop; the lambda finds controls by id, clicks them and closes
 * the dialog, and the test then looks at doc_. The picture folder is made once for the whole run,
 * while init() gives each test a new document and a zeroed call count.
 */
#include "editor/shell/qt/item_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "common/qt/accessibility_test_support.h"
#include "common/text_field.h"
#include "editor/document/unit_text.h"

namespace editor {

class ItemDialogTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;
  LayoutDocument doc_;
  int32_t addImageCalls_ = 0;
  // Stands in for the picture loader and counts its calls. The 4 equals the ImagePos that
  // ResetDocument gives the item, so a Save without edits can leave the record equal.
  AddImageFn addImage_ = [this](const std::string&) {
    ++addImageCalls_;
    return 4;
  };

  // Leaves one live box in slot 1: a new LayoutDocument already holds slot 0, so push_back lands
  // behind it. At 20 units a foot, the 40 units of X2 and Y2 make the box 2 feet wide and deep.
  void ResetDocument() {
    doc_ = LayoutDocument{};
    LayoutItem item;
    item.Shape = kShapeBox;
    item.X2 = item.Y2 = 40;
    item.ScaleFactor = 20;
    item.FillStyle = 1;
    item.ShowImage = 1;
    item.ImagePos = 4;
    item.DescColor = 0x8B0000;
    common::SetFieldText(item.Desc, "Bed");
    common::SetFieldText(item.Image, "QUEEN.png");
    doc_.Items.push_back(item);
    doc_.ItemCount = 1;
  }

  // Runs EditItemProperties while act works on the open dialog.
  bool RunDialog(int32_t& editItem, const std::function<void(ItemDialog&)>& act,
                 const SelectColorFn& selectColor = nullptr, int32_t units = 0) {
    // The timer is queued before the dialog opens and fires in the event loop that exec() starts,
    // since EditItemProperties does not return until the dialog closes. For the same reason act
    // must end by closing it.
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<ItemDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      seen = true;
      act(*dialog);
    });
    bool applied =
        EditItemProperties(nullptr, doc_, editItem, folder_.path().toStdString(), addImage_, selectColor, units);
    if (!seen) qWarning("the dialog did not open");
    return applied;
  }

  // Looks up the name that Place gave the control. The result is null for an id the dialog did not
  // create, such as the size fields without metric units.
  static QWidget* Control(ItemDialog& dialog, int id) {
    return dialog.findChild<QWidget*>(QStringLiteral("control%1").arg(id));
  }
  static void Click(ItemDialog& dialog, int id) { QTest::mouseClick(Control(dialog, id), Qt::LeftButton); }

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    // The pictures hold a single "x", as these tests need only their file names.
    std::filesystem::create_directories(folder_.path().toStdString() + "/images");
    for (const char* name : {"queen.png", "sofa.png"})
      std::ofstream(folder_.path().toStdString() + "/images/" + name) << "x";
  }
  void init() {
    ResetDocument();
    addImageCalls_ = 0;
  }

  void everyLabelFitsItsControl() {
    // The font the editor gives its controls: Tahoma where the system has it.
    if (QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
      QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    for (int32_t units : {int32_t{kUnitsFeetInches}, int32_t{kUnitsMetric}}) {
      // Declared inside the loop because the reject() below sets it to 0, and slot 0 would open no
      // dialog on the second pass.
      int32_t editItem = 1;
      RunDialog(
          editItem,
          [](ItemDialog& d) {
            // Two limits: the text must end inside the window, and it must fit the box's own width
            // or it would be cut off.
            for (QCheckBox* box : d.findChildren<QCheckBox*>()) {
              QVERIFY2(box->x() + box->sizeHint().width() <= d.width(), qPrintable(box->text()));
              QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->text()));
            }
            for (QLabel* label : d.findChildren<QLabel*>())
              QVERIFY2(label->x() + label->sizeHint().width() <= d.width(), qPrintable(label->text()));
            // The size fields' labels end before their fields.
            for (int id : {540, 542, 544, 546})
              if (auto* label = qobject_cast<QLabel*>(Control(d, id)))
                QVERIFY2(label->x() + label->sizeHint().width() <= Control(d, id + 1)->x(), qPrintable(label->text()));
            d.reject();
          },
          nullptr, units);
    }
  }

  void everyControlHasAnAccessibleName() {
    int32_t editItem = 1;
    RunDialog(editItem, [](ItemDialog& d) {
      QCOMPARE(common::testing::UnnamedControls(d).join(", "), QString());
      // The fields take their labels' names; the swatches are named by the text beside them.
      QCOMPARE(QAccessible::queryAccessibleInterface(Control(d, 510))->text(QAccessible::Name),
               QStringLiteral("Desc:"));
      QCOMPARE(QAccessible::queryAccessibleInterface(Control(d, 512))->text(QAccessible::Name),
               QStringLiteral("Border Color"));
      d.reject();
    });
  }

  void opensWithTheItemsValuesAndTheTableLayout() {
    int32_t editItem = 1;
    RunDialog(editItem, [](ItemDialog& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Edit Layout Item"));
      QCOMPARE(d.size(), QSize(275, 260));
      QCOMPARE(qobject_cast<QLineEdit*>(Control(d, 510))->text(), QStringLiteral("Bed"));
      QCOMPARE(Control(d, 510)->geometry(), QRect(75, 10, 190, 20));
      QCOMPARE(Control(d, 527)->geometry(), QRect(135, 230, 60, 20));
      auto* fill = qobject_cast<QComboBox*>(Control(d, 519));
      QCOMPARE(fill->count(), 7);
      QCOMPARE(fill->currentText(), QStringLiteral("Horizontal Lines"));
      auto* image = qobject_cast<QComboBox*>(Control(d, 521));
      // The item says "QUEEN.png" and the folder "queen.png": the picture is found regardless of
      // case and shown in the folder's spelling.
      QCOMPARE(image->currentText(), QStringLiteral("queen.png"));
      QVERIFY(qobject_cast<QCheckBox*>(Control(d, 523))->isChecked());
      QVERIFY(!qobject_cast<QCheckBox*>(Control(d, 522))->isChecked());
      Click(d, 526);
    });
  }

  void saveUntouchedKeepsDirtyAndCancelChangesNothing() {
    // Spelled as in the folder, so that saving the selected name leaves the record as it was.
    common::SetFieldText(doc_.Items[1].Image, "queen.png");
    // Both values are tried because an unchanged Save must neither set Dirty nor clear it.
    for (int32_t dirty : {0, 1}) {
      doc_.Dirty = dirty;
      int32_t editItem = 1;
      QVERIFY(RunDialog(editItem, [](ItemDialog& d) { Click(d, 527); }));
      QCOMPARE(doc_.Dirty, dirty);
      QCOMPARE(editItem, 1);
    }
    const LayoutItem before = doc_.Items[1];
    doc_.Dirty = 0;
    int32_t editItem = 1;
    const SelectColorFn green = [](int32_t) { return 0x00FF00; };
    QVERIFY(!RunDialog(
        editItem,
        [](ItemDialog& d) {
          Click(d, 515);
          Click(d, 526);
        },
        green));
    QCOMPARE(editItem, 0);
    QVERIFY(doc_.Items[1] == before);
    QCOMPARE(doc_.Dirty, 0);
    // One call for each of the two Saves above and none for the Cancel.
    QCOMPARE(addImageCalls_, 2);
  }

  void descriptionColourByTheSwatchThenSaveOrCloseBoxSetsDirty() {
    for (bool closeBox : {false, true}) {
      ResetDocument();
      common::SetFieldText(doc_.Items[1].Image, "queen.png");
      // -1 is not the item's colour, so the check on offered below proves that the picker ran and
      // was handed the swatch's current colour.
      int32_t editItem = 1, offered = -1;
      const SelectColorFn pick = [&](int32_t color) {
        offered = color;
        return 0x00FF00;
      };
      QVERIFY(RunDialog(
          editItem,
          [&](ItemDialog& d) {
            Click(d, 515);
            QCOMPARE(static_cast<ColorSwatch*>(Control(d, 515))->Color(), 0x00FF00);
            if (closeBox) d.close();
            else Click(d, 527);
          },
          pick));
      QCOMPARE(offered, 0x8B0000);
      QCOMPARE(doc_.Items[1].DescColor, 0x00FF00);
      QCOMPARE(doc_.Dirty, 1);
    }
  }

  void cancelledColourDialogKeepsTheColour() {
    int32_t editItem = 1;
    RunDialog(
        editItem,
        [](ItemDialog& d) {
          Click(d, 512);
          QCOMPARE(static_cast<ColorSwatch*>(Control(d, 512))->Color(), 0);
          Click(d, 526);
        },
        [](int32_t color) { return color; });
  }

  void fillStyleNineAndALongDescription() {
    doc_.Items[1].FillStyle = 9;
    int32_t editItem = 1;
    RunDialog(editItem, [](ItemDialog& d) {
      // The list has seven styles, so 9 matches none and the box opens blank at -1. Saving writes
      // that -1 into the item, replacing the 9.
      QCOMPARE(qobject_cast<QComboBox*>(Control(d, 519))->currentIndex(), -1);
      qobject_cast<QLineEdit*>(Control(d, 510))->setText(QString(45, 'x'));
      Click(d, 527);
    });
    QCOMPARE(doc_.Items[1].FillStyle, -1);
    // The dialog's line edit takes all 45 characters; the item's text field keeps the first 39.
    QCOMPARE(common::FieldText(doc_.Items[1].Desc), std::string(39, 'x'));
  }

  void emptyFolderOffersNoImagesFound() {
    QTemporaryDir empty;
    LayoutDocument doc = doc_;
    int32_t editItem = 1;
    // RunDialog is tied to folder_, so this test queues its own timer before opening the dialog on
    // a folder without pictures.
    QTimer::singleShot(0, [] {
      auto* d = qobject_cast<ItemDialog*>(QApplication::activeModalWidget());
      QVERIFY(d);
      auto* image = qobject_cast<QComboBox*>(Control(*d, 521));
      QCOMPARE(image->count(), 1);
      QCOMPARE(image->itemText(0), QStringLiteral("No images found!"));
      // The message is an entry but is not selected, so Save stores an empty picture name instead
      // of the message.
      QCOMPARE(image->currentIndex(), -1);
      Click(*d, 527);
    });
    QVERIFY(EditItemProperties(nullptr, doc, editItem, empty.path().toStdString(), addImage_, nullptr));
    QCOMPARE(common::FieldText(doc.Items[1].Image), std::string());
  }

  void metricUnitsAddSizeFieldsThatRefuseWhatDoesNotRead() {
    int32_t editItem = 1;
    QString refusal;
    const bool applied = RunDialog(
        editItem,
        [&](ItemDialog& d) {
          QCOMPARE(d.size(), QSize(275, 340));
          QCOMPARE(Control(d, 527)->geometry(), QRect(135, 310, 60, 20));
          QCOMPARE(common::testing::UnnamedControls(d).join(", "), QString());
          auto* width = qobject_cast<QLineEdit*>(Control(d, 541));
          QVERIFY(width);
          // 40 units at 20 a foot are 2 feet, or 0.6096 m, shown with two decimals.
          QCOMPARE(width->text(), QStringLiteral("0.61 m"));
          QCOMPARE(QAccessible::queryAccessibleInterface(width)->text(QAccessible::Name), QStringLiteral("Width:"));
          QCOMPARE(qobject_cast<QLineEdit*>(Control(d, 545))->text(), QStringLiteral("0.00 m"));
          width->setText(QStringLiteral("12 furlongs"));
          // The refusal box runs its own modal loop inside the click on Save, so its handler has
          // to be queued before that click. It keeps the text for the check at the end and closes
          // the box, which lets Click return.
          QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            refusal = box->text();
            box->accept();
          });
          Click(d, 527);
          QVERIFY(d.isVisible());
          width->setText(QStringLiteral("76 cm"));
          Click(d, 527);
        },
        nullptr, kUnitsMetric);
    QVERIFY(applied);
    QVERIFY2(refusal.startsWith(QStringLiteral("Width: \"12 furlongs\" is not a size")), qPrintable(refusal));
    QCOMPARE(doc_.Items[1].X2, 50);  // 2.49 feet at 20 units a foot
    QCOMPARE(doc_.Items[1].Y2, 40);
  }

  void noLiveItemShowsNothing() {
    int32_t editItem = 2;
    // Slot 2 lies past the single live item, so the call returns before a dialog exists. No timer
    // is needed to close one.
    QVERIFY(!EditItemProperties(nullptr, doc_, editItem, folder_.path().toStdString(), addImage_, nullptr));
  }
};

}  // namespace editor

QTEST_MAIN(editor::ItemDialogTest)
#include "item_dialog_test.moc"
