#pragma once

#include <string>

namespace common {

// A fresh random (version 4) GUID in registry text form: 38 characters, braces, upper-case hex,
// for example "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}".
std::string NewGuidText();

}  // namespace common
