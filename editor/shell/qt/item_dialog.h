#pragma once
// The "Edit Layout Item" dialog: description, three colour swatches, background transparency, fill
// pattern, picture, the three "allow" switches and rounded corners of one layout item; with metric
// units also its width, depth, 3D height and elevation in metres. The values are worked on in the
// dialog and written into the item only when it closes by Save or its close box.

#include <QDialog>
#include <QFrame>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/document/layout_document.h"
#include "editor/features/item_properties.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace editor {

// SelectColor: the colour dialog; returns the colour chosen, or the one passed in on Cancel.
using SelectColorFn = std::function<int32_t(int32_t color)>;

// A bordered square filled with a colour (0x00BBGGRR) that reports clicks.
class ColorSwatch : public QFrame {
  Q_OBJECT
 public:
  explicit ColorSwatch(QWidget* parent = nullptr);
  void SetColor(int32_t colorRef);
  int32_t Color() const { return color_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int32_t color_ = 0;
};

class ItemDialog : public QDialog {
  Q_OBJECT
 public:
  // units: the setting Units; metric adds the size fields.
  ItemDialog(const LayoutItem& item, std::vector<std::string> imageList, SelectColorFn selectColor,
             QWidget* parent = nullptr, int32_t units = 0);

  // The controls' current values.
  ItemDialogValues Values() const;
  const std::vector<std::string>& ImageList() const { return imageList_; }

 protected:
  // The close box applies the edits as Save does.
  void closeEvent(QCloseEvent* event) override;

 public slots:
  // Save: closes the dialog unless a changed size field does not read as a size, which is said in a
  // message box.
  void accept() override;

 private:
  void PickColor(ColorSwatch* swatch);
  void AddSizeFields(const ItemDialogSizes& sizes, bool line, QPushButton* save, QPushButton* cancel);

  std::vector<std::string> imageList_;
  SelectColorFn selectColor_;
  QLineEdit* desc_ = nullptr;
  ColorSwatch* border_ = nullptr;
  ColorSwatch* background_ = nullptr;
  ColorSwatch* descColor_ = nullptr;
  QCheckBox* transparent_ = nullptr;
  QComboBox* fill_ = nullptr;
  QComboBox* image_ = nullptr;
  QCheckBox* showBorder_ = nullptr;
  QCheckBox* showDesc_ = nullptr;
  QCheckBox* showImage_ = nullptr;
  QCheckBox* rounded_ = nullptr;
  std::optional<ItemDialogSizes> openedSizes_;
  QLineEdit* width_ = nullptr;
  QLineEdit* depth_ = nullptr;
  QLineEdit* height_ = nullptr;
  QLineEdit* elevation_ = nullptr;
};

// EditItemProperties: shows the dialog for item slot editItem modally over parent, at (100, 100) of
// the parent's client area, with the pictures of programFolder / "images". Save or the close box
// applies the values (Dirty set only when the record changed) and returns true; Cancel sets editItem
// to 0 and returns false. An editItem that is not a live item shows nothing and returns false. units:
// the setting Units (metric: the size fields in metres).
bool EditItemProperties(QWidget* parent, LayoutDocument& doc, int32_t& editItem,
                        const std::filesystem::path& programFolder, const AddImageFn& addImage,
                        const SelectColorFn& selectColor, int32_t units = 0);

}  // namespace editor
