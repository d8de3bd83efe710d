#pragma once

#include "key.h"

// Whether a key held down acts again at each of the system's repeats: the pointer's moves do,
// but a press, a release or a click at the pointer is made once, by the key's first press, as a
// held mouse button clicks once; a sound starts once too, not again at every repeat. Each window
// drops the repeats of the others.
constexpr bool repeatswhenheld(Key key)
{
    return key != Key::enter && key != Key::space && key != Key::escape && key != Key::listen;
}
