#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

// The error box's text as it fits width x height pixels in the font selected into dc: unchanged
// where it fits; a word wider than the width cut short with an ellipsis, and the lines below the
// height left out, an ellipsis ending the last one kept. The system's box grows to its text and
// breaks lines only between words, so a long text would take it off the screen.
std::wstring errorboxtext(HDC dc, const std::wstring& text, int width, int height);
