#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

// Says the sentence through UI Automation's notification event, from the window, politely: a
// newer sentence replaces one not yet spoken. The system has it from Windows 10 1709 on; false
// where it has not, or no client listens.
bool uianotify(HWND hwnd, const std::wstring& sentence);
