/*
 * Shortens a text in two passes, measuring with GDI in the font selected into dc: each word is
 * first cut to the width, then, if the wrapped lines are still too tall, a binary search finds how
 * much of the beginning to keep.
 */
#include "errorboxtext.h"

#include <algorithm>

namespace {

const std::wstring ellipsis = L"\u2026";
constexpr UINT wrapped = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

int widthof(HDC dc, const std::wstring& text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int heightof(HDC dc, const std::wstring& text, int width)
{
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, wrapped);
    return r.bottom - r.top;
}

// The word as it fits the width, with an ellipsis where it was cut.
std::wstring fitword(HDC dc, const std::wstring& word, int width)
{
    if (widthof(dc, word) <= width)
        return word;
    int fit = 0;
    SIZE size{};
    // Room for the ellipsis is taken off first: at a width of 100 and an ellipsis of 12, fit
    // counts the leading characters within 88.
    GetTextExtentExPointW(dc, word.data(), static_cast<int>(word.size()), width - widthof(dc, ellipsis), &fit, nullptr, &size);
    return word.substr(0, static_cast<std::size_t>(fit)) + ellipsis;
}

} // namespace

std::wstring errorboxtext(HDC dc, const std::wstring& text, int width, int height)
{
    std::wstring fitted;
    for (std::size_t i = 0; i < text.size();) {
        // After the last separator find_first_of gives npos, which min turns into the text's end.
        const std::size_t end = std::min(text.find_first_of(L" \t\r\n", i), text.size());
        fitted += fitword(dc, text.substr(i, end - i), width);
        if (end < text.size())
            fitted += text[end];
        i = end + 1;
    }
    if (heightof(dc, fitted, width) <= height)
        return fitted;
    // The longest beginning whose lines, an ellipsis after it, stay within the height.
    std::size_t low = 0, high = fitted.size();
    while (low < high) {
        // Rounded up so that the range shrinks: with low 3 and high 4 the middle is 4, where
        // rounding down would give 3 again and never end.
        const std::size_t middle = (low + high + 1) / 2;
        if (heightof(dc, fitted.substr(0, middle) + ellipsis, width) <= height)
            low = middle;
        else
            high = middle - 1;
    }
    return fitted.substr(0, low) + ellipsis;
}
