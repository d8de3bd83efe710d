#include "webwindow.h"

#include "formlayout.h"

#include <algorithm>
#include <cstdlib>

// The page's side of the platform, in page.js (a JavaScript library of the link).
extern "C" {
char* page_boxtext(int box);
void page_setboxtext(int box, const char* text);
void page_putpixels(const std::uint8_t* rgba, int left, int top, int width, int height);
void page_releasecapture();
void page_showerror(const char* caption, const char* text);
}

namespace {

int boxindex(Box box) { return box == Box::Editorder ? 0 : 1; }

} // namespace

WebWindow::WebWindow(CurveState& state, DragTables& drag) : form_(state, drag, *this) {}

std::string WebWindow::text(Box box) const
{
    char* text = page_boxtext(boxindex(box));
    std::string result(text);
    std::free(text);
    return result;
}

void WebWindow::settext(Box box, const std::string& text) { page_setboxtext(boxindex(box), text.c_str()); }

void WebWindow::repaintarea(const Rect& area)
{
    const Canvas& c = form_.canvas();
    const int left = std::max(area.left, 0), top = std::max(area.top, 0);
    const int right = std::min(area.right, c.width()), bottom = std::min(area.bottom, c.height());
    if (right <= left || bottom <= top)
        return;
    const int width = right - left, height = bottom - top;
    rgba_.resize(static_cast<std::size_t>(width) * height * 4);
    std::uint8_t* out = rgba_.data();
    for (int y = top; y < bottom; ++y) {
        // The picture holds 0xFFRRGGBB; ImageData wants the bytes R, G, B, A.
        const Pixel* row = c.data() + static_cast<std::size_t>(y) * c.width();
        for (int x = left; x < right; ++x, out += 4) {
            const Pixel p = row[x];
            out[0] = static_cast<std::uint8_t>(p >> 16);
            out[1] = static_cast<std::uint8_t>(p >> 8);
            out[2] = static_cast<std::uint8_t>(p);
            out[3] = 255;
        }
    }
    page_putpixels(rgba_.data(), left, top, width, height);
}

void WebWindow::releasecapture() { page_releasecapture(); }

void WebWindow::showerror(const std::string& caption, const std::string& text)
{
    page_showerror(caption.c_str(), text.c_str());
}
