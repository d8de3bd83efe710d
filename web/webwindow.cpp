#include "webwindow.h"

#include "formlayout.h"
#include "touchpick.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The page's side of the platform, in page.js (a JavaScript library of the link). Controls are
// named by their row in the window's table.
extern "C" {
char* page_controltext(int control);
void page_setcontroltext(int control, const char* text);
void page_sizecanvas(int width, int height, int scale);
void page_putpixels(const std::uint8_t* rgba, int width, int height, const int* rects, int count);
void page_releasecapture();
void page_showerror(const char* caption, const char* text);
int page_playsound(const std::int16_t* samples, int frames, int rate);
void page_stopsound();
void page_showstatus(const char* text);
void page_announce(const char* sentence);
void page_accessiblechanged();
}

// The page is the active window from the start.
WebWindow::WebWindow(CurveState& state, DragTables& drag) : state_(state), form_(state, drag, *this)
{
    form_.activate();
}

void WebWindow::resize(double width, double height, double ratio)
{
    mapping_ = PixelMapping(ratio);
    const WindowGeometry g = pagegeometry(mapping_, width, height);
    form_.resizekeeping(g.picturewidth, g.pictureheight);
    page_sizecanvas(form_.canvas().width(), form_.canvas().height(), mapping_.scale());
    repaintall();
    show();
}

// A finger's press near a point is given to the editor at the point's own place, so that the
// editor picks it; the first move then brings it under the finger.
void WebWindow::press(double x, double y, bool captures, double reach)
{
    int px = mapping_.pictureat(x), py = mapping_.pictureat(y);
    const int radius = static_cast<int>(std::lround(reach * mapping_.ratio() / mapping_.scale()));
    if (reach > 0)
        if (const auto picked = touchpick(state_, px, py, radius)) {
            px = state_.points[*picked].X;
            py = state_.points[*picked].Y;
        }
    form_.mousedown(px, py, captures);
    show();
}

void WebWindow::move(double x, double y)
{
    form_.mousemove(mapping_.pictureat(x), mapping_.pictureat(y));
    show();
}

void WebWindow::release(double x, double y, bool endscapture)
{
    form_.mouseup(mapping_.pictureat(x), mapping_.pictureat(y), endscapture);
    show();
}

void WebWindow::cancel(double x, double y)
{
    form_.mousecancel(mapping_.pictureat(x), mapping_.pictureat(y));
    show();
}

void WebWindow::run(std::size_t index)
{
    if (index < formlayout::controlcount)
        form_.run(formlayout::controls[index].command);
    show();
}

std::string WebWindow::text(Box box) const
{
    char* text = page_controltext(static_cast<int>(formlayout::control(box)));
    std::string result(text);
    std::free(text);
    return result;
}

void WebWindow::settext(Box box, const std::string& text)
{
    page_setcontroltext(static_cast<int>(formlayout::control(box)), text.c_str());
}

// Converted now, so that the canvas shows the picture as it was at this call, as if put at once.
// The mirror follows the picture's size at every repaint; rectangles of an old size are dropped,
// as the whole repaint after each resize covers them.
void WebWindow::repaintarea(const Rect& area)
{
    const Canvas& c = form_.canvas();
    if (rgba_.fit(c.width(), c.height()))
        changed_.clear();
    const Rect clipped{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, c.width()),
                       std::min(area.bottom, c.height())};
    if (clipped.empty())
        return;
    rgba_.copy(c.data(), clipped);
    changed_.insert(changed_.end(), {clipped.left, clipped.top, clipped.right - clipped.left,
                                     clipped.bottom - clipped.top});
}

void WebWindow::show()
{
    if (changed_.empty())
        return;
    const Canvas& c = form_.canvas();
    page_putpixels(rgba_.data(), c.width(), c.height(), changed_.data(), static_cast<int>(changed_.size() / 4));
    changed_.clear();
}

void WebWindow::releasecapture() { page_releasecapture(); }

void WebWindow::showerror(const std::string& caption, const std::string& text)
{
    page_showerror(caption.c_str(), text.c_str());
}

bool WebWindow::play(const Sound& sound) { return page_playsound(sound.samples.data(), sound.frames(), Sound::rate) != 0; }

void WebWindow::stopsound() { page_stopsound(); }

void WebWindow::showstatus(const std::string& text) { page_showstatus(text.c_str()); }

void WebWindow::focusarea(bool focused)
{
    form_.focusarea(focused);
    show();
}

bool WebWindow::key(int key, bool shift)
{
    if (key < 0 || key >= static_cast<int>(keycount))
        return false;
    const bool used = form_.key(static_cast<Key>(key), shift);
    show();
    return used;
}

const std::string& WebWindow::accessible()
{
    accessible_ = form_.areadescription() + '\n';
    if (const auto p = form_.keypointer())
        accessible_ += std::to_string(p->X) + ' ' + std::to_string(p->Y);
    for (const std::string& item : form_.pointitems())
        accessible_ += '\n' + item;
    return accessible_;
}

void WebWindow::announce(const std::string& sentence) { page_announce(sentence.c_str()); }

// The page reads them again when it next draws a frame, once however many changes came.
void WebWindow::accessiblechanged() { page_accessiblechanged(); }
