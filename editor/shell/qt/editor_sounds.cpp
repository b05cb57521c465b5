#include "editor/shell/qt/editor_sounds.h"

#include <QApplication>

#ifdef RV_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#endif

namespace editor {

EditorSounds::EditorSounds(QObject* parent) : QObject(parent) {}

void EditorSounds::Play(const std::string& name) {
  if (name == "MailBeep") {
    QApplication::beep();
    return;
  }
  if (name != "camera") return;
#ifdef RV_HAVE_MULTIMEDIA
  // With no output device a sound effect never finishes; there is nothing to play it on anyway.
  if (QMediaDevices::audioOutputs().isEmpty()) return;
  auto* effect = static_cast<QSoundEffect*>(camera_);
  if (effect == nullptr) {
    effect = new QSoundEffect(this);
    effect->setSource(QUrl(QStringLiteral("qrc:/sounds/camera.wav")));
    camera_ = effect;
  }
  // Asynchronous: waiting here would run a nested event loop in the middle of a mouse release.
  effect->play();
#endif
}

}  // namespace editor
