#pragma once
// Plays the viewer's "camera" sound from its resources. Without Qt Multimedia, or without an audio
// output, it stays silent.

#include <QObject>

namespace viewer {

class ShutterSound : public QObject {
  Q_OBJECT
 public:
  explicit ShutterSound(QObject* parent = nullptr);
  void Play();

 private:
  QObject* effect_ = nullptr;  // the QSoundEffect, made on first use
};

}  // namespace viewer
