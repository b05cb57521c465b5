#pragma once
// The system's text for a Windows error code (GetLastError, WSAGetLastError), for the reasons our
// results give. Built on Windows only.

#include <string>

namespace common {

// "Access is denied", without the trailing full stop and line end the system adds; "error N" when
// the system has no text for the code.
std::string WindowsErrorText(unsigned long code);

}  // namespace common
