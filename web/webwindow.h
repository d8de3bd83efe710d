#pragma once

#include "platform.h"
#include "tform1.h"

#include <cstdint>
#include <vector>

// The editor's window on a web page: the page's script feeds it the events of its controls and
// canvas, and puts the picture's changed pixels on the canvas.
class WebWindow : private Platform {
public:
    WebWindow(CurveState& state, DragTables& drag);

    TForm1& form() { return form_; }
    // The whole picture again, after the canvas was resized, which clears it.
    void repaintall() { repaintarea({0, 0, form_.canvas().width(), form_.canvas().height()}); }

private:
    std::string text(Box box) const override;
    void settext(Box box, const std::string& text) override;
    void repaintarea(const Rect& area) override;
    void releasecapture() override;
    void showerror(const std::string& caption, const std::string& text) override;
    // The page's name, as the error box's caption shows it.
    std::string executablepath() const override { return "Uniform-bsplines"; }

    TForm1 form_;
    std::vector<std::uint8_t> rgba_;  // the changed region in ImageData's byte order
};
