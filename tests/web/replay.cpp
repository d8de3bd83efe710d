// Replays the page's scenario on the native editor, with the events the page gives the editor
// for each step at the page's devicePixelRatio, and writes what the page must show after each:
// the picture's pixels as R, G, B, A bytes (NNN.rgba) and the boxes and the error box
// (steps.json); and the window's description the page must build its panel from (layout.json).
//
// Usage: replay SCENARIO OUTDIR [RATIO]
#include "fakeplatform.h"
#include "formlayout.h"
#include "layoutjson.h"
#include "pixelmapping.h"
#include "tform1.h"
#include "webwindow.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// The box of that name.
Box box(const std::string& name)
{
    if (const auto b = formlayout::boxat(formlayout::indexof(name)))
        return *b;
    throw std::runtime_error("no box " + name);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: replay SCENARIO OUTDIR [RATIO]\n";
        return 2;
    }
    const PixelMapping mapping(argc == 4 ? std::stod(argv[3]) : 1.0);
    std::ofstream(std::string(argv[2]) + "/layout.json") << layoutjson() << '\n';
    static CurveState state;
    static DragTables drag;
    FakePlatform platform;
    platform.path = "Uniform-bsplines";  // the page's name, as webwindow.h gives it
    TForm1 form(state, drag, platform);
    // The page's window in CSS pixels, and the editor's client area in picture pixels.
    int csswidth = formlayout::clientwidth, cssheight = formlayout::clientheight;
    WindowGeometry client = pagegeometry(mapping, csswidth, cssheight);
    bool captured = false;       // the page's pointer capture
    bool pendingrelease = false; // an error let the capture go while the left button was down
    bool dialog = false;
    platform.onerror = [&] {
        dialog = true;
        if (captured) {
            captured = false;
            pendingrelease = true;
        }
    };
    form.resize(client.picturewidth, client.pictureheight);
    form.activate();

    const auto onarea = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < client.picturewidth && y < client.pictureheight;
    };
    std::ifstream scenario(argv[1]);
    std::ofstream steps(std::string(argv[2]) + "/steps.json");
    steps << "[\n";
    std::string line;
    int n = 0;
    while (std::getline(scenario, line)) {
        std::istringstream in(line);
        std::string op;
        if (!(in >> op) || op[0] == '#')
            continue;
        const std::size_t errors = platform.errors.size(), said = platform.announced.size();
        double cssx = 0, cssy = 0;
        std::string name, arg;
        if (op == "click" || op == "move" || op == "down" || op == "up")
            in >> cssx >> cssy >> arg;
        else if (op == "size")
            in >> csswidth >> cssheight;
        else
            in >> name >> arg;
        const int x = mapping.pictureat(cssx), y = mapping.pictureat(cssy);
        const bool left = op == "click" || arg == "left";
        // Mouse events reach the canvas where it lies, or wherever while it holds the pointer;
        // none while the error box shows.
        const auto move = [&] {
            if (!dialog && (captured || onarea(x, y)))
                form.mousemove(x, y);
        };
        const auto down = [&] {
            if (dialog || !(captured || onarea(x, y)))
                return;
            if (left)
                captured = true;
            form.mousedown(x, y, left);
        };
        const auto up = [&] {
            if (dialog || !(captured || onarea(x, y)))
                return;
            if (left)
                captured = false;
            form.mouseup(x, y, left);
        };
        if (op == "click") {
            move();
            down();
            up();
        } else if (op == "move") {
            move();
        } else if (op == "down") {
            down();
        } else if (op == "up") {
            up();
        } else if (op == "button" || op == "key") {
            form.run(formlayout::controls[formlayout::indexof(name)].command);
        } else if (op == "type") {
            // The first key replaces the selected text; each later one is appended at the caret.
            for (std::size_t i = 0; i < arg.size() && !dialog; ++i) {
                const std::string typed = i == 0 ? arg.substr(0, 1) : platform.text(box(name)) + arg[i];
                platform.shown(box(name)) = typed;
                form.changed(box(name));
            }
        } else if (op == "return") {
            dialog = false;
            if (pendingrelease) {
                pendingrelease = false;
                form.mouseup(-1, -1, true);
            }
        } else if (op == "size") {
            client = pagegeometry(mapping, csswidth, cssheight);
            form.resizekeeping(client.picturewidth, client.pictureheight);  // as webwindow.cpp
        } else {
            std::cerr << "unknown step: " << line << '\n';
            return 2;
        }

        const Canvas& c = form.canvas();
        char file[32];
        std::snprintf(file, sizeof file, "%03d.rgba", n);
        std::ofstream pixels(std::string(argv[2]) + "/" + file, std::ios::binary);
        for (int py = 0; py < c.height(); ++py)
            for (int px = 0; px < c.width(); ++px) {
                const TColor p = c.pixel(px, py);
                const bool redlow = clRed == 0x0000FF;
                const char rgba[4] = {static_cast<char>(redlow ? p : p >> 16), static_cast<char>(p >> 8),
                                      static_cast<char>(redlow ? p >> 16 : p), static_cast<char>(255)};
                pixels.write(rgba, 4);
            }
        steps << (n ? ",\n" : "") << "{\"step\":" << quoted(line) << ",\"pixels\":" << quoted(file)
              << ",\"width\":" << c.width() << ",\"height\":" << c.height() << ",\"scale\":" << mapping.scale() << ",\"boxes\":[";
        for (std::size_t i = 0; i < formlayout::boxes.size(); ++i)
            steps << (i ? "," : "") << quoted(platform.text(formlayout::boxes[i]));
        steps << "],\"error\":";
        if (dialog && platform.errors.size() > errors)
            steps << "[" << quoted(platform.errors.back().caption) << "," << quoted(platform.errors.back().text) << "]";
        else
            steps << (dialog ? "\"open\"" : "null");
        // What a listener hears: the step's last announcement, and the points as a list.
        steps << ",\"said\":" << (platform.announced.size() > said ? quoted(platform.announced.back()) : "null")
              << ",\"items\":[";
        const std::vector<std::string> items = form.pointitems();
        for (std::size_t i = 0; i < items.size(); ++i)
            steps << (i ? "," : "") << quoted(items[i]);
        steps << "]}";
        ++n;
    }
    steps << "\n]\n";
    return 0;
}
