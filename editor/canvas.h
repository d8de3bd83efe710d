#pragma once

#include "colors.h"
#include "rect.h"
#include "tpoint.h"

#include <array>
#include <cstdint>
#include <vector>

// A pixel as the picture stores it: 0xFFRRGGBB, the layout Qt's RGB32 images and Windows'
// 32-bit DIBs are painted from without a conversion.
using Pixel = std::uint32_t;

// The stored pixel of a colour, and the colour of a stored pixel.
constexpr Pixel topixel(TColor c) { return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu); }
constexpr TColor tocolor(Pixel p) { return (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu); }

// Which paint a stamp puts on each pixel of its square.
enum class Ink : std::uint8_t { none, pen, brush };
constexpr int stampsize = 4;
using Stamp = std::array<std::array<Ink, stampsize>, stampsize>;  // [row][column]

// The drawing area's picture, with a pen, a brush and a pen position that persist between
// calls. Everything is clipped to the image; any 32-bit coordinates are safe. Lines and
// ellipses are rasterised deterministically, so drawing a figure again in white erases
// exactly the pixels it drew.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    TColor pixel(int x, int y) const { return tocolor(pixels_[static_cast<std::size_t>(y) * width_ + x]); }
    // Row after row, width() pixels a row.
    const Pixel* data() const { return pixels_.data(); }
    // Counts the drawing calls, so that a window repaints only after something was drawn.
    std::uint64_t revision() const { return revision_; }

    // The picture is followed in square tiles: each drawing call marks the tiles it may have
    // written (per line or per call, never per pixel), and takechanges compares those with the
    // picture as last taken, so that a window repaints only where colours changed.
    static constexpr int tileshift = 4;
    static constexpr int tilesize = 1 << tileshift;
    static constexpr int maxchanges = 64;
    // Writes at most maxchanges rectangles that together cover every pixel whose colour differs
    // from the last call's picture (or from the white of a new strip), and gives their count.
    int takechanges(Rect* rects);

    // Keeps the pixels both sizes share; the rest is white.
    void resize(int width, int height);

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
        touchpolyline(vertices, count);
    }
    // The same pixels, with no tile marked: for lines whose caller marked their tiles already.
    void polylineunmarked(const TPoint* vertices, int count) { drawpolyline(vertices, count); }
    // Marks the tiles the polyline or a stamp at (x, y) would write, and draws nothing.
    void markpolyline(const TPoint* vertices, int count) { touchpolyline(vertices, count); }
    void markstamp(std::int64_t x, std::int64_t y) { touchrect(x, y, x + stampsize, y + stampsize); }
    // Only the pixels on tiles marked since the last takechanges, and no tile marked: for lines
    // and stamps whose caller knows their pixels elsewhere end with the colours they have.
    void polylineonmarked(const TPoint* vertices, int count);
    void stamponmarked(std::int64_t x, std::int64_t y, const Stamp& s);
    void moveto(TPoint p) { penpos_ = p; }
    // From the pen position, not drawing the end pixel, which becomes the pen position.
    void lineto(TPoint p);
    void fillrect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    // The stamp with its top left corner at (x, y), in the current pen and brush.
    void stamp(std::int64_t x, std::int64_t y, const Stamp& s);

private:
    void drawpolyline(const TPoint* vertices, int count);
    void line(TPoint from, TPoint to);
    void lineonmarked(TPoint from, TPoint to);
    template <bool onmarked>
    void clippedline(TPoint from, TPoint to);
    void lineonimageonmarked(TPoint from, TPoint to);
    void linesonmarked(const TPoint* vertices, int count);
    bool anymarked(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    bool marked(int x, int y) const
    {
        return touched_[static_cast<std::size_t>(y >> tileshift) * tilestride() + (x >> tileshift)] != 0;
    }
    void countmarks();
    // A line with both ends on the image, from its first pixel by (dx, dy); gives the end pixel,
    // where its last step leads. Inlined into the polyline, whose lines are short: a drag draws
    // thousands a move, and the call measured a tenth of the time. Used in canvas.cpp only.
    [[gnu::always_inline]] inline Pixel* lineonimage(Pixel* pixel, int dx, int dy);
    bool onimage(TPoint p) const
    {
        return static_cast<unsigned>(p.X) < static_cast<unsigned>(width_) &&
               static_cast<unsigned>(p.Y) < static_cast<unsigned>(height_);
    }
    void set(std::int64_t x, std::int64_t y, Pixel p);
    void touchtiles(int x1, int y1, int x2, int y2) { touchtilerange(x1 >> tileshift, y1 >> tileshift, x2 >> tileshift, y2 >> tileshift); }
    void touchtilerange(int tx1, int ty1, int tx2, int ty2);
    void touchrect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    void touchpolyline(const TPoint* vertices, int count);
    void touchlines(const TPoint* vertices, int count);
    void touchline(TPoint from, TPoint to);
    Rect tilechanges(int tx, int ty);
    int tilestride() const { return tilecolumns_; }

    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
    TColor pen_ = clBlack;
    TColor brush_ = clWhite;
    Pixel penpixel_ = topixel(clBlack);
    Pixel brushpixel_ = topixel(clWhite);
    TPoint penpos_{};
    std::uint64_t revision_ = 0;
    std::vector<Pixel> shown_;  // the picture as the last takechanges left it
    int tilecolumns_ = 0;
    int tilerows_ = 0;
    std::vector<std::uint8_t> touched_;  // per tile: 1 drawn on since the last takechanges
    // Marked tiles above and left of each tile corner, (tilecolumns_ + 1) a row, while counted is set.
    std::vector<std::int32_t> markcounts_;
    bool counted_ = false;
};

// The point marker: the ellipse in the rectangle (x-2, y-2, x+2, y+2), a circle over pixels
// x-2 .. x+1, y-2 .. y+1, drawn as a stamp of the pixels the ellipse gives.
void marker(Canvas& c, TPoint p);
// The same marker on marked tiles only, and the marking of its tiles.
void markeronmarked(Canvas& c, TPoint p);
void markmarker(Canvas& c, TPoint p);
