/*
 * Lets the user edit one layout item in a modal form and changes the document only on acceptance.
 * EditItemProperties checks the slot, builds an ItemDialog and runs it; the constructor loads the
 * controls from OpenItemDialog's values, and Values() reads them back for ApplyItemDialog. Save
 * and the close box both go through accept(), which can refuse a size, while Cancel ends in
 * reject(). Each swatch holds its picked colour itself until then.
 */
#include "editor/shell/qt/item_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "common/qt/fonts.h"
#include "common/qt/qt_colors.h"
#include "common/qt/ui_translations.h"
#include "common/text_field.h"
#include "editor/features/image_library.h"

namespace editor {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Gives the control its place and the object name "control" plus id, by which it can be looked up,
// and returns the pointer so that creating, placing and storing fit one expression.
template <class W>
W* Place(W* widget, int id, int x, int y, int width, int height) {
  widget->setGeometry(x, y, width, height);
  widget->setObjectName(QStringLiteral("control%1").arg(id));
  return widget;
}

// listHeight is in pixels and becomes a row count at 18 pixels a row: 150 gives 8 rows, 300 gives
// 16. The minimum of 1 covers heights below 18.
QComboBox* DropDown(QWidget* parent, int listHeight) {
  auto* box = new QComboBox(parent);
  box->setEditable(false);
  box->setMaxVisibleItems(qMax(1, listHeight / 18));
  return box;
}

}  // namespace

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::SetColor(int32_t colorRef) {
  color_ = colorRef;
  update();
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(rect(), common::ToQColor(color_));
  // The painter has to end first: QFrame::paintEvent opens its own on the same widget, and Qt
  // allows one active painter per paint device. Calling it last also draws the border over the
  // fill.
  painter.end();
  QFrame::paintEvent(event);
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
}

ItemDialog::ItemDialog(const LayoutItem& item, std::vector<std::string> imageList, SelectColorFn selectColor,
                       QWidget* parent, int32_t units)
    : QDialog(parent), imageList_(std::move(imageList)), selectColor_(std::move(selectColor)) {
  setWindowTitle(tr("Edit Layout Item"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(275, 260);
  setFont(common::TahomaFont());

  const ItemDialogValues v = OpenItemDialog(item, imageList_, units);
  openedSizes_ = v.OpenedSizes;
  auto* descLabel = Place(new QLabel(tr("Desc:"), this), 509, 10, 10, 50, 15);
  desc_ = Place(new QLineEdit(Text(v.Desc), this), 510, 75, 10, 190, 20);
  border_ = Place(new ColorSwatch(this), 512, 10, 45, 15, 15);
  Place(new QLabel(tr("Border Color"), this), 511, 35, 45, 100, 15);
  background_ = Place(new ColorSwatch(this), 514, 130, 45, 15, 15);
  Place(new QLabel(tr("Background Color"), this), 513, 155, 45, 125, 15);
  descColor_ = Place(new ColorSwatch(this), 515, 10, 70, 15, 15);
  Place(new QLabel(tr("Desc Color"), this), 516, 35, 70, 100, 15);
  transparent_ = Place(new QCheckBox(tr("BG Transparent"), this), 517, 130, 70, 150, 15);
  auto* fillLabel = Place(new QLabel(tr("Fill Style:"), this), 518, 10, 100, 70, 20);
  fill_ = Place(DropDown(this, 150), 519, 75, 100, 190, 22);
  auto* imageLabel = Place(new QLabel(tr("Image:"), this), 520, 10, 135, 70, 20);
  image_ = Place(DropDown(this, 300), 521, 75, 135, 190, 22);
  showBorder_ = Place(new QCheckBox(tr("Allow Border/Background"), this), 522, 10, 170, 200, 15);
  showDesc_ = Place(new QCheckBox(tr("Allow Description"), this), 524, 10, 190, 150, 15);
  showImage_ = Place(new QCheckBox(tr("Allow Image"), this), 523, 10, 210, 100, 15);
  // 120 wide, not 100: Qt's check mark is wider than the classic one and cut the label to "Rounded Edg".
  rounded_ = Place(new QCheckBox(tr("Rounded Edges"), this), 525, 10, 230, 120, 15);
  auto* save = Place(new QPushButton(tr("Save"), this), 527, 135, 230, 60, 20);
  auto* cancel = Place(new QPushButton(tr("Cancel"), this), 526, 205, 230, 60, 20);
  common::FitCaptions({save, cancel});

  // Assistive technology names each field by its label and each colour swatch by the text beside it.
  descLabel->setBuddy(desc_);
  fillLabel->setBuddy(fill_);
  imageLabel->setBuddy(image_);
  border_->setAccessibleName(tr("Border Color"));
  background_->setAccessibleName(tr("Background Color"));
  descColor_->setAccessibleName(tr("Desc Color"));

  border_->SetColor(v.BorderColor);
  background_->SetColor(v.BackgroundColor);
  descColor_->SetColor(v.DescColor);
  transparent_->setChecked(v.BGTransparent);
  // Fill before selecting: an empty combo box selects the first entry it gains, and an index set
  // earlier would be lost. An index of -1 clears the selection and leaves the box blank.
  for (const std::string& name : LoadFillStyles()) fill_->addItem(common::UiTr(name));
  fill_->setCurrentIndex(v.FillIndex);
  for (const std::string& name : imageList_) image_->addItem(Text(name));
  image_->setCurrentIndex(v.ImageIndex);
  showBorder_->setChecked(v.ShowBorder);
  showDesc_->setChecked(v.ShowDesc);
  showImage_->setChecked(v.ShowImage);
  rounded_->setChecked(v.Rounded);

  if (v.Sizes) AddSizeFields(*v.Sizes, item.Shape == kShapeLine, save, cancel);

  connect(border_, &ColorSwatch::clicked, this, [this] { PickColor(border_); });
  connect(background_, &ColorSwatch::clicked, this, [this] { PickColor(background_); });
  connect(descColor_, &ColorSwatch::clicked, this, [this] { PickColor(descColor_); });
  // accept is virtual, so this connection reaches ItemDialog::accept and its size check.
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  save->setDefault(true);
}

ItemDialogValues ItemDialog::Values() const {
  ItemDialogValues v;
  v.Desc = desc_->text().toStdString();
  v.BorderColor = border_->Color();
  v.BackgroundColor = background_->Color();
  v.DescColor = descColor_->Color();
  v.BGTransparent = transparent_->isChecked();
  v.FillIndex = fill_->currentIndex();
  v.ImageIndex = image_->currentIndex();
  v.ShowBorder = showBorder_->isChecked();
  v.ShowDesc = showDesc_->isChecked();
  v.ShowImage = showImage_->isChecked();
  v.Rounded = rounded_->isChecked();
  // openedSizes_ doubles as the sign that the four size fields exist. Their pointers stay null
  // until AddSizeFields runs, so OpenItemDialog must set OpenedSizes and Sizes together.
  if (openedSizes_) {
    v.OpenedSizes = openedSizes_;
    v.Sizes = ItemDialogSizes{width_->text().toStdString(), depth_->text().toStdString(), height_->text().toStdString(),
                              elevation_->text().toStdString()};
  }
  return v;
}

void ItemDialog::AddSizeFields(const ItemDialogSizes& sizes, bool line, QPushButton* save, QPushButton* cancel) {
  // Two rows of metre fields below the switches; Save and Cancel move under them.
  struct Field {
    const char* Label;
    QLineEdit* ItemDialog::*Edit;
    const std::string& Text;
    int Id, X, Y;
  };
  // A label takes Id and its field Id + 1, so Width is 540 and 541. Edit is a pointer to member,
  // which lets the loop store each field in its own member. Text refers into sizes, so the table
  // must not outlive the call.
  const Field fields[] = {
      {"Width:", &ItemDialog::width_, sizes.Width, 540, 10, 255},
      {"Depth:", &ItemDialog::depth_, sizes.Depth, 542, 140, 255},
      {"Height:", &ItemDialog::height_, sizes.Height, 544, 10, 280},
      {"Elevation:", &ItemDialog::elevation_, sizes.Elevation, 546, 140, 280},
  };
  for (const Field& f : fields) {
    auto* label = Place(new QLabel(QString::fromLatin1(f.Label), this), f.Id, f.X, f.Y + 3, 60, 15);
    auto* edit = Place(new QLineEdit(Text(f.Text), this), f.Id + 1, f.X + 60, f.Y, 65, 20);
    edit->setToolTip(tr("Metres, or another unit: 2'6\", 30\", 76 cm, 760 mm"));
    label->setBuddy(edit);
    this->*f.Edit = edit;
  }
  // For a line these two are shown but cannot be typed in; Values() still reads their text.
  width_->setEnabled(!line);
  depth_->setEnabled(!line);
  // The buttons move down 80 pixels and the window grows by the same 80, from 260 to 340, which
  // keeps the 10-pixel margin below them.
  save->move(save->x(), 310);
  cancel->move(cancel->x(), 310);
  setFixedSize(275, 340);
}

void ItemDialog::accept() {
  // A size that does not read keeps the dialog open with the reason.
  if (const common::Status checked = CheckItemSizes(Values()); !checked) {
    QMessageBox::warning(this, windowTitle(), Text(checked.Reason()));
    return;
  }
  QDialog::accept();
}

void ItemDialog::closeEvent(QCloseEvent* event) {
  // Ignoring the event leaves the closing to accept(): a refused size keeps the dialog open, where
  // QDialog's own handler would have rejected the edits.
  event->ignore();
  accept();
}

void ItemDialog::PickColor(ColorSwatch* swatch) {
  // Without a selectColor_ the click does nothing. Cancel needs no case of its own, as the
  // function then returns the colour it was given.
  if (selectColor_) swatch->SetColor(selectColor_(swatch->Color()));
}

bool EditItemProperties(QWidget* parent, LayoutDocument& doc, int32_t& editItem,
                        const std::filesystem::path& programFolder, const AddImageFn& addImage,
                        const SelectColorFn& selectColor, int32_t units) {
  // Live items take slots 1 to ItemCount, so 0 is refused too. A refusal leaves editItem as it
  // was, unlike Cancel, which zeroes it.
  if (editItem < 1 || editItem > doc.ItemCount || editItem > UpperBound(doc)) return false;
  ItemDialog dialog(doc.Items[static_cast<std::size_t>(editItem)], LoadImageList(programFolder / kLibraryImages),
                    selectColor, parent, units);
  if (parent) dialog.move(parent->mapToGlobal(QPoint(100, 100)));
  if (dialog.exec() != QDialog::Accepted) {
    editItem = 0;
    return false;
  }
  // ImageIndex is a position in the list the combo box was filled from, so that same list goes
  // along; reading the folder again could shift the positions.
  ApplyItemDialog(doc, editItem, dialog.Values(), dialog.ImageList(), addImage);
  return true;
}

}  // namespace editor
