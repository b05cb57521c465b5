#pragma once
// A user-interface port for the scene tests: records beeps, status texts and message boxes.

#include <string>
#include <vector>

#include "common/ui_port.h"

namespace viewer {

struct RecordingPort : common::UiPort {
  int Beeps = 0;
  std::vector<std::string> StatusTexts;
  std::vector<std::string> Messages;

  void Beep() override { ++Beeps; }
  void SetStatusText(int, const std::string& text) override { StatusTexts.push_back(text); }
  common::MessageAnswer ShowMessage(const std::string&, const std::string& text, common::MessageButtons,
                                    common::MessageIcon) override {
    Messages.push_back(text);
    return common::MessageAnswer::Ok;
  }
};

}  // namespace viewer
