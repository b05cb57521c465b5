#pragma once
// The editor's two notification sounds: "camera", the shutter sound of the program's resources, after
// a picture went to the clipboard, and "MailBeep", the desktop's notification sound, when a capture is
// armed. Without Qt Multimedia, or without an audio output, "camera" stays silent.

#include <QObject>
#include <string>

namespace editor {

class EditorSounds : public QObject {
  Q_OBJECT
 public:
  explicit EditorSounds(QObject* parent = nullptr);
  // Starts the sound and returns at once; it plays to its end unless the same sound starts again.
  // Unknown names are ignored.
  void Play(const std::string& name);

 private:
  QObject* camera_ = nullptr;  // the QSoundEffect, made on first use
};

}  // namespace editor
