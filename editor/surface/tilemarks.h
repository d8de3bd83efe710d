#pragma once

#include "onimage.h"
#include "tiles.h"
#include "tpoint.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Which tiles of a width x height picture may have been written since their marks were taken.
// Marking is per line or per call, never per pixel; it may mark more than was written, never less.
// Everything is clipped to the picture; any 32-bit coordinates are safe.
class TileMarks {
public:
    // Tiles lie at the same places in both sizes, so a tile marked and not yet taken stays marked.
    void resize(int width, int height);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Row after row, columns() a row: 1 where marked.
    const std::uint8_t* tiles() const { return marks_.data(); }
    bool marked(int x, int y) const
    {
        return marks_[static_cast<std::size_t>(y >> tileshift) * columns_ + (x >> tileshift)] != 0;
    }
    // The first marked tile of row ty from column tx on, or columns() if there is none.
    int nextmarked(int tx, int ty) const;
    // Whether tile (tx, ty) was marked; its mark is taken.
    bool take(int tx, int ty)
    {
        std::uint8_t& mark = marks_[static_cast<std::size_t>(ty) * columns_ + tx];
        if (!mark)
            return false;
        mark = 0;
        return true;
    }

    // The rectangle without its right column and bottom row.
    void markrect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    // The tiles the polyline's lines write, its last vertex's tile included.
    void markpolyline(const TPoint* vertices, int count);
    // The tiles of the line, its end pixel's included.
    void markline(TPoint from, TPoint to);

private:
    bool onimage(TPoint p) const { return ::onimage(p, width_, height_); }
    void marktiles(int tx1, int ty1, int tx2, int ty2);
    void marklines(const TPoint* vertices, int count);
    void markclipped(TPoint from, TPoint to);

    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> marks_;
};
