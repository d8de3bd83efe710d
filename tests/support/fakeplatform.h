#pragma once

#include "platform.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A platform with no window system: boxes are strings, repaints and errors are recorded.
class FakePlatform : public Platform {
public:
    struct Error {
        std::string caption;
        std::string text;
    };

    std::string text(Box box) const override { return texts[index(box)]; }
    void settext(Box box, const std::string& text) override
    {
        texts[index(box)] = text;
        written.emplace_back(box, text);
    }
    void repaintarea(const Rect& area) override { repainted.push_back(area); }
    void releasecapture() override { ++releases; }
    void showerror(const std::string& caption, const std::string& text) override
    {
        errors.push_back({caption, text});
        if (onerror)
            onerror();
    }
    std::string executablepath() const override { return path; }

    std::string texts[2] = {"3", "0"};
    std::string path = "C:\\Program Files\\Uniform B-splines\\UNIFORM-BSPLINES.EXE";
    std::vector<std::pair<Box, std::string>> written;  // by the editor, not by typing
    std::vector<Rect> repainted;
    std::vector<Error> errors;
    int releases = 0;
    std::function<void()> onerror;  // while the error box shows

private:
    static int index(Box box) { return box == Box::Editorder ? 0 : 1; }
};
