#pragma once

#include <string>

// The error box's text: the message, with a full stop added when its last character sorts above ".".
std::string errortext(const std::string& message);
// The error box's caption: the executable's file name without folder and extension,
// its first character kept and the rest in lower case.
std::string errorcaption(const std::string& executablepath);
