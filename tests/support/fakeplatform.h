#pragma once

#include "formlayout.h"
#include "platform.h"

#include <array>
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

    FakePlatform()
    {
        for (Box box : formlayout::boxes)
            shown(box) = formlayout::controls[formlayout::control(box)].text;
    }

    std::string text(Box box) const override { return texts[formlayout::control(box)]; }
    void settext(Box box, const std::string& text) override
    {
        texts[formlayout::control(box)] = text;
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
    bool play(const Sound& sound) override
    {
        played.push_back(sound);
        saidbeforeplay = announced.size();
        playing = hasdevice;
        return hasdevice;
    }
    void stopsound() override
    {
        playing = false;
        ++stops;
    }
    void showstatus(const std::string& text) override { status = text; }
    void announce(const std::string& sentence) override { announced.push_back(sentence); }
    void accessiblechanged() override { ++accessiblechanges; }

    // The text shown in the box, as typing changes it.
    std::string& shown(Box box) { return texts[formlayout::control(box)]; }

    std::string path = "C:\\Program Files\\Uniform B-splines\\UNIFORM-BSPLINES.EXE";
    std::vector<std::pair<Box, std::string>> written;  // by the editor, not by typing
    std::vector<Rect> repainted;
    std::vector<Error> errors;
    int releases = 0;
    std::vector<std::string> announced;  // in the order said
    int accessiblechanges = 0;
    std::function<void()> onerror;  // while the error box shows
    bool hasdevice = true;          // a sound device to play on
    std::vector<Sound> played;      // every sound asked for, played or not
    std::size_t saidbeforeplay = 0; // the announcements made before the last
    bool playing = false;
    int stops = 0;
    std::string status;

private:
    std::array<std::string, formlayout::controlcount> texts;  // by the row of each box
};
