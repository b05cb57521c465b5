#include "common/qt/qt_desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDatabase>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QWidget>

#ifdef RV_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

#include "common/process_start.h"
#include "common/qt/compact_input_box.h"
#include "common/qt/qt_colors.h"
#include "common/qt/ui_translations.h"
#include "common/regular_file.h"
#include "common/text_field.h"

namespace common {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A modal box run while a busy cursor is up (a message in the middle of a long load) shows the arrow.
class ArrowWhileBusy {
 public:
  ArrowWhileBusy() : busy_(QApplication::overrideCursor() != nullptr) {
    if (busy_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~ArrowWhileBusy() {
    if (busy_) QApplication::restoreOverrideCursor();
  }
  ArrowWhileBusy(const ArrowWhileBusy&) = delete;
  ArrowWhileBusy& operator=(const ArrowWhileBusy&) = delete;

 private:
  bool busy_;
};

bool IsWebAddress(const QString& text) {
  return text.startsWith(QStringLiteral("http://")) || text.startsWith(QStringLiteral("https://"));
}

// Only a web address is taken as an address: a local name is a path whatever characters it holds.
QUrl UrlOf(const QString& pathOrUrl) {
  return IsWebAddress(pathOrUrl) ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl);
}

// A text file as a text window shows it: UTF-8 when it is valid UTF-8, otherwise Windows-1252 (the
// form of the item listing and of older catalogues); CR LF line ends as plain line ends.
QString FileText(const std::string& path) {
  constexpr uint64_t kShownLimit = uint64_t{16} << 20;
  Result<std::string> bytes = ReadRegularFile(path, kShownLimit);
  if (!bytes.Ok()) return Q(bytes.Reason());
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8.decode(QByteArray::fromStdString(bytes.Value()));
  if (utf8.hasError()) text = Q(Cp1252ToUtf8(bytes.Value()));
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

QtDesktop::QtDesktop(QWidget& window, QUrl cameraSound)
    : Opener(QStandardPaths::findExecutable(QStringLiteral("xdg-open"))),
      window_(window),
      cameraSound_(std::move(cameraSound)) {}

QtDesktop::~QtDesktop() {
  // An opener still running is left to finish by itself: only the shell that waits for it ends here.
  for (const QPointer<QProcess>& process : openers_) {
    if (!process) continue;
    QObject::disconnect(process, nullptr, nullptr, nullptr);
    process->kill();
    process->waitForFinished(1000);
    delete process.data();
  }
}

std::optional<QPoint> QtDesktop::Place(DialogKind kind) const { return PlaceDialog ? PlaceDialog(kind) : std::nullopt; }

void QtDesktop::Beep() { QApplication::beep(); }

void QtDesktop::SetCaption(const std::string& caption) { window_.setWindowTitle(UiTr(caption)); }

void QtDesktop::SetUpMessageBox(QMessageBox& box, const std::string& caption, const std::string& text,
                                MessageIcon icon) const {
  box.setWindowTitle(UiTr(caption));
  // Plain text: a description like "<b>Sofa</b>" in a listing, or a file name, would otherwise turn
  // the whole box into markup, its tabs and line breaks lost.
  box.setTextFormat(Qt::PlainText);
  box.setText(UiTr(text));
  box.setWindowModality(Qt::ApplicationModal);
  switch (icon) {
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::None: break;
  }
  // A moved dialog keeps its place when shown instead of centring itself.
  if (const std::optional<QPoint> place = Place(DialogKind::Message)) box.move(*place);
  box.raise();
  box.activateWindow();
}

MessageAnswer QtDesktop::ShowMessage(const std::string& caption, const std::string& text, MessageButtons buttons,
                                     MessageIcon icon) {
  QMessageBox box(&window_);
  SetUpMessageBox(box, caption, text, icon);
  switch (buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  const ArrowWhileBusy arrow;
  switch (box.exec()) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default:
      return buttons == MessageButtons::YesNo ? MessageAnswer::No
             : buttons == MessageButtons::Ok  ? MessageAnswer::Ok
                                              : MessageAnswer::Cancel;
  }
}

int QtDesktop::ShowChoice(const std::string& caption, const std::string& text, const std::vector<std::string>& buttons,
                          MessageIcon icon) {
  if (buttons.empty()) return -1;
  QMessageBox box(&window_);
  std::vector<QAbstractButton*> added;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const QMessageBox::ButtonRole role = i == 0                    ? QMessageBox::AcceptRole
                                         : i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                                   : QMessageBox::ActionRole;
    added.push_back(box.addButton(UiTr(buttons[i]), role));
  }
  box.setDefaultButton(static_cast<QPushButton*>(added.front()));
  box.setEscapeButton(added.back());
  SetUpMessageBox(box, caption, text, icon);
  const ArrowWhileBusy arrow;
  box.exec();
  for (std::size_t i = 0; i < added.size(); ++i)
    if (box.clickedButton() == added[i]) return static_cast<int>(i);
  return static_cast<int>(added.size()) - 1;  // closed without a button: the cancelling one
}

std::optional<std::string> QtDesktop::InputBox(const InputBoxRequest& request) {
  std::optional<QPoint> place = Place(DialogKind::Input);
  if (request.HasPosition) place = QPoint(request.X, request.Y);
  const ArrowWhileBusy arrow;
  if (request.Compact) {
    CompactInputBox box(&window_, request.Title, request.Prompt, request.DefaultText);
    if (place) box.move(*place);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.Field()->text().toStdString();
  }
  QInputDialog box(&window_);
  box.setWindowTitle(UiTr(request.Title));
  box.setLabelText(UiTr(request.Prompt));
  box.setTextValue(Q(request.DefaultText));
  box.setWindowModality(Qt::ApplicationModal);
  if (place) box.move(*place);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.textValue().toStdString();
}

std::optional<int32_t> QtDesktop::ChooseColor(int32_t initial, std::array<int32_t, 16>& customColors) {
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ToQColor(customColors[static_cast<std::size_t>(i)]));
  QColorDialog dialog(ToQColor(initial), &window_);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (const std::optional<QPoint> place = Place(DialogKind::Color)) dialog.move(*place);
  const ArrowWhileBusy arrow;
  const bool accepted = dialog.exec() == QDialog::Accepted;
  for (int i = 0; i < 16; ++i) customColors[static_cast<std::size_t>(i)] = ToColorRef(QColorDialog::customColor(i));
  if (!accepted) return std::nullopt;
  return ToColorRef(dialog.selectedColor());
}

std::optional<std::string> QtDesktop::RunFileDialog(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(&window_, UiTr(request.Title), Q(request.Folder), UiTr(request.Filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.DefaultSuffix.empty()) dialog.setDefaultSuffix(Q(request.DefaultSuffix));
  if (!request.FileName.empty()) dialog.selectFile(Q(request.FileName));
  if (const std::optional<QPoint> place = Place(DialogKind::File)) dialog.move(*place);
  const ArrowWhileBusy arrow;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtDesktop::OpenFileDialog(const FileDialogRequest& request) {
  return RunFileDialog(request, false);
}

std::optional<std::string> QtDesktop::SaveFileDialog(const FileDialogRequest& request) {
  return RunFileDialog(request, true);
}

void QtDesktop::SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(Q(text)); }

std::optional<std::string> QtDesktop::ClipboardText() {
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isNull()) return std::nullopt;
  return text.toStdString();
}

void QtDesktop::SetClipboardImage(const PixelImage& image) {
  if (image.Width <= 0 || image.Height <= 0 ||
      image.Pixels.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height))
    return;
  // The pixels are 0xFFRRGGBB, Format_RGB32's layout: wrapped, then copied for the clipboard to keep.
  const QImage view(reinterpret_cast<const uchar*>(image.Pixels.data()), image.Width, image.Height,
                    static_cast<qsizetype>(image.Width) * 4, QImage::Format_RGB32);
  QGuiApplication::clipboard()->setImage(view.copy());
}

void QtDesktop::PlaySound(const std::string& name) {
  if (name == "MailBeep") {
    QApplication::beep();
    return;
  }
  if (name != "camera") return;
#ifdef RV_HAVE_MULTIMEDIA
  // With no output device a sound effect never finishes; there is nothing to play it on anyway.
  if (QMediaDevices::audioOutputs().isEmpty()) return;
  auto* effect = static_cast<QSoundEffect*>(camera_.data());
  if (effect == nullptr) {
    effect = new QSoundEffect(&window_);
    effect->setSource(cameraSound_);
    camera_ = effect;
  }
  // Asynchronous: waiting here would run a nested event loop in the middle of a mouse release.
  effect->play();
#endif
}

bool QtDesktop::OpenWithDesktop(const std::string& pathOrUrl) { return QDesktopServices::openUrl(UrlOf(Q(pathOrUrl))); }

void QtDesktop::OpenOrShowText(const std::string& pathOrUrl, const std::string& title, const std::string& text) {
  const QString target = Q(pathOrUrl);
  auto fallback = [this, target, title, text] {
    if (!text.empty() || IsWebAddress(target)) ShowTextWindow(title, text);
    else ShowTextWindow(title, FileText(target.toStdString()).toStdString());
  };
  if (Opener.isEmpty()) {
    if (!QDesktopServices::openUrl(UrlOf(target))) fallback();
    return;
  }
  // The opener runs as a background job of a shell that waits for it and hands on its exit status:
  // when this program ends first, only that shell is stopped, and the opener (with the program it
  // started) goes on.
  auto* process = new QProcess(&window_);
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  process->setProgram(QStringLiteral("/bin/sh"));
  process->setArguments({QStringLiteral("-c"), QStringLiteral("\"$0\" \"$1\" & wait $!"), Opener, target});
  std::erase_if(openers_, [](const QPointer<QProcess>& p) { return p.isNull(); });
  openers_.push_back(process);
  QObject::connect(process, &QProcess::finished, process, [process, fallback](int code, QProcess::ExitStatus status) {
    process->deleteLater();
    if (status != QProcess::NormalExit || code != 0) fallback();
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, fallback](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    process->deleteLater();
    fallback();
  });
  process->start();
}

void QtDesktop::ShowTextWindow(const std::string& title, const std::string& text) {
  const QString key = Q(title);
  QPointer<QPlainTextEdit>& shown = textWindows_[key];
  if (!shown) {
    shown = new QPlainTextEdit(&window_);
    shown->setWindowFlag(Qt::Window);
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->setAttribute(Qt::WA_QuitOnClose, false);
    shown->setObjectName(QStringLiteral("textWindow"));
    shown->setWindowTitle(UiTr(title));
    shown->setAccessibleName(UiTr(title));
    shown->setReadOnly(true);
    shown->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Listings line their values up with tabs and blanks: a fixed-pitch font keeps the columns.
    shown->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    shown->resize(640, 480);
  }
  shown->setPlainText(Q(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  shown->show();
  shown->raise();
  shown->activateWindow();
}

QPlainTextEdit* QtDesktop::TextWindow(const QString& title) const { return textWindows_.value(title).data(); }

int QtDesktop::RunningOpeners() const {
  int running = 0;
  for (const QPointer<QProcess>& process : openers_)
    if (process && process->state() != QProcess::NotRunning) ++running;
  return running;
}

bool QtDesktop::StartProcess(const std::string& program, const std::vector<std::string>& arguments) {
#if defined(_WIN32)
  QStringList list;
  for (const std::string& a : arguments) list << Q(a);
  return QProcess::startDetached(Q(program), list);
#else
  // Started through an intermediate that is reaped at once: a started program never stays a defunct
  // child.
  return StartDetachedProcess(program, arguments).Ok();
#endif
}

}  // namespace common
