#include "viewer/shell/qt/shutter_sound.h"

#ifdef RV_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#endif

namespace viewer {

ShutterSound::ShutterSound(QObject* parent) : QObject(parent) {}

void ShutterSound::Play() {
#ifdef RV_HAVE_MULTIMEDIA
  // With no output device a sound effect never finishes; then there is nothing to play on anyway.
  if (QMediaDevices::audioOutputs().isEmpty()) return;
  auto* effect = static_cast<QSoundEffect*>(effect_);
  if (!effect) {
    effect = new QSoundEffect(this);
    effect->setSource(QUrl(QStringLiteral("qrc:/viewer/camera.wav")));
    effect_ = effect;
  }
  effect->play();
#endif
}

}  // namespace viewer
