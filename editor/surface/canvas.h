#pragma once

#include "colors.h"
#include "coverage.h"
#include "picture.h"
#include "pixel.h"
#include "rect.h"
#include "repaintrects.h"
#include "stamp.h"
#include "tilemarks.h"
#include "tiles.h"
#include "tpoint.h"

#include <cstdint>

// The drawing area's picture, with a pen, a brush and a pen position that persist between
// calls. Everything is clipped to the image; any 32-bit coordinates are safe. Lines and
// ellipses are rasterised deterministically, so drawing a figure again in white erases
// exactly the pixels it drew.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return picture_.width(); }
    int height() const { return picture_.height(); }
    TColor pixel(int x, int y) const { return tocolor(picture_.at(x, y)); }
    // Row after row, width() pixels a row.
    const Pixel* data() const { return picture_.data(); }
    // Counts the drawing calls, so that a window repaints only after something was drawn.
    std::uint64_t revision() const { return revision_; }

    // The picture is followed in square tiles: each drawing call marks the tiles it may have
    // written (per line or per call, never per pixel), and takechanges compares those with the
    // picture as last taken, so that a window repaints only where colours changed.
    static constexpr int tileshift = ::tileshift;
    static constexpr int tilesize = ::tilesize;
    static constexpr int maxchanges = RepaintRects::maxrects;
    // Writes at most maxchanges rectangles that together cover every pixel whose colour differs
    // from the last call's picture (or from the white of a new strip), and gives their count.
    int takechanges(Rect* rects) { return shown_.take(picture_, marks_, rects); }

    // Keeps the pixels both sizes share; the rest is white.
    void resize(int width, int height);
    // As resize, but the pixels a smaller size cut off come back when the picture grows again
    // over them, for a window whose size the system changes unasked (a page on a turned phone, a
    // zoom). A fill of the whole picture drops them: the drawing was cleared.
    void resizekeeping(int width, int height);

    TColor pencolor() const { return pen_; }
    void setpencolor(TColor c)
    {
        pen_ = c;
        penpixel_ = topixel(c);
    }
    TColor brushcolor() const { return brush_; }
    void setbrushcolor(TColor c)
    {
        brush_ = c;
        brushpixel_ = topixel(c);
    }
    TPoint penpos() const { return penpos_; }

    // Inscribed in the rectangle without its right column and bottom row.
    void ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    // Lines from vertex to vertex; the last vertex's own pixel is not drawn.
    void polyline(const TPoint* vertices, int count)
    {
        drawpolyline(vertices, count);
        marks_.markpolyline(vertices, count);
    }
    void moveto(TPoint p) { penpos_ = p; }
    // From the pen position, not drawing the end pixel, which becomes the pen position.
    void lineto(TPoint p);
    void fillrect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    // The stamp with its top left corner at (x, y), in the current pen and brush.
    void stamp(std::int64_t x, std::int64_t y, const Stamp& s);

    // A drawing in parts, for a caller that knows where colours can change: the marks first,
    // then drawing that marks nothing, everywhere or on marked tiles only.
    // The tiles the polyline or a stamp at (x, y) would write are marked; nothing is drawn.
    void markpolyline(const TPoint* vertices, int count) { marks_.markpolyline(vertices, count); }
    void markstamp(std::int64_t x, std::int64_t y) { marks_.markrect(x, y, x + stampsize, y + stampsize); }
    // The polyline's pixels, every one, with no tile marked: its caller marked them already.
    void drawpolyline(const TPoint* vertices, int count)
    {
        ++revision_;
        picture_.polyline(vertices, count, penpixel_);
    }
    // A drawing in layers (Coverage), marking nothing, for a caller that knows where colours can
    // change: the lines of each layer are counted at every pixel they write, and where lines
    // change, the pixels of the lines that stay take their colours from the counts. countlayer
    // only counts a polyline's lines in or out; drawlayer counts them in and undrawlayer out, and
    // each draws their pixels in the colour of the highest layer counted there, or in the pen
    // where there is none. drawcovered draws a polyline's pixels so and counts nothing.
    // stampunderlayers draws the stamp on the tiles marked since the last takechanges, as under
    // the layers: in their colour where they have a line.
    using LayerColours = TColor[Coverage::layers];
    void setlayercolours(const LayerColours& colours);
    void countlayer(int layer, const TPoint* vertices, int count, int delta);
    // Inline: a move makes many of these calls.
    void drawlayer(int layer, const TPoint* vertices, int count)
    {
        ++revision_;
        cover_.counted(count - 1);
        picture_.drawlayer(layer, vertices, count, cover_.counts(), layerpixels_);
    }
    void undrawlayer(int layer, const TPoint* vertices, int count)
    {
        ++revision_;
        cover_.counted(1 - count);
        picture_.undrawlayer(layer, vertices, count, cover_.counts(), layerpixels_, penpixel_);
    }
    void drawcovered(const TPoint* vertices, int count)
    {
        ++revision_;
        picture_.drawcovered(vertices, count, cover_.counts(), layerpixels_, penpixel_);
    }
    void stampunderlayers(std::int64_t x, std::int64_t y, const Stamp& s);

private:
    Picture picture_;
    Picture kept_;  // resizekeeping's: the newest pixel of every place the picture covered
    TileMarks marks_;
    RepaintRects shown_;
    Coverage cover_;
    TColor pen_ = clBlack;
    TColor brush_ = clWhite;
    Pixel penpixel_ = topixel(clBlack);
    Pixel brushpixel_ = topixel(clWhite);
    Picture::LayerPixels layerpixels_ = {};
    TPoint penpos_{};
    std::uint64_t revision_ = 0;
};
