/*
 * Moves a pixel position by arrow steps or by jumps between control points. Both first pass the
 * current picture size through fit, so they start from a clamped position. A jump also remembers
 * its point's index, which onpoint tries before searching and which the next jump can start from.
 */
#include "keyboardpointer.h"

#include <algorithm>

namespace {

bool inside(TPoint p, int width, int height) { return p.X >= 0 && p.Y >= 0 && p.X < width && p.Y < height; }

} // namespace

void KeyboardPointer::focus(bool focused, int width, int height)
{
    focused_ = focused;
    // An empty picture leaves placed_ false, so the centring waits for a focus with a real size.
    if (focused && !placed_ && width > 0 && height > 0) {
        placed_ = true;
        at_ = {width / 2, height / 2};
    }
    fit(width, height);
}

void KeyboardPointer::fit(int width, int height)
{
    width_ = width;
    height_ = height;
    // std::clamp needs its low bound no greater than its high one; a width of 0 would give 0 and
    // -1.
    if (width > 0 && height > 0)
        at_ = {std::clamp(at_.X, 0, width - 1), std::clamp(at_.Y, 0, height - 1)};
}

std::optional<TPoint> KeyboardPointer::at() const
{
    if (!focused_ || width_ <= 0 || height_ <= 0)
        return std::nullopt;
    return at_;
}

void KeyboardPointer::step(Key arrow, bool shift, int width, int height)
{
    fit(width, height);
    const int by = shift ? 10 : 1;
    TPoint to = at_;
    switch (arrow) {
    case Key::left: to.X -= by; break;
    case Key::right: to.X += by; break;
    case Key::up: to.Y -= by; break;
    case Key::down: to.Y += by; break;
    default: return;
    }
    at_ = to;
    // A shifted left step from X 3 gives -7, which this brings back to 0.
    fit(width, height);
}

std::optional<int> KeyboardPointer::onpoint(const CurveState& s) const
{
    // The remembered index can exceed lastpoint once there are fewer points, so it is checked
    // before it is used.
    if (point_ && *point_ <= s.lastpoint && s.points[*point_] == at_)
        return point_;
    for (int i = 0; i <= s.lastpoint; ++i)
        if (s.points[i] == at_)
            return i;
    return std::nullopt;
}

bool KeyboardPointer::topoint(Key key, const CurveState& s, int width, int height)
{
    fit(width, height);
    auto reachable = [&](int i) { return inside(s.points[i], width, height); };
    // From the point it is on, or else from the one it last went to, or else from before the first.
    const std::optional<int> from = onpoint(s) ? onpoint(s) : point_;
    std::optional<int> to;
    switch (key) {
    case Key::home:
        for (int i = 0; i <= s.lastpoint && !to; ++i)
            if (reachable(i))
                to = i;
        break;
    case Key::end:
        for (int i = s.lastpoint; i >= 0 && !to; --i)
            if (reachable(i))
                to = i;
        break;
    case Key::pagedown:
        for (int i = from ? *from + 1 : 0; i <= s.lastpoint && !to; ++i)
            if (reachable(i))
                to = i;
        break;
    case Key::pageup:
        // With 9 remembered and lastpoint now 5, the search starts at 5, not 8.
        for (int i = std::min(from ? *from - 1 : s.lastpoint, s.lastpoint); i >= 0 && !to; --i)
            if (reachable(i))
                to = i;
        break;
    default: break;
    }
    // A failed jump keeps the remembered point.
    if (!to)
        return false;
    point_ = to;
    at_ = s.points[*to];
    return true;
}
