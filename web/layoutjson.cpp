/*
 * Writes the window's tables as one JSON text, which every helper appends to through the same
 * string reference. An Object adds its opening brace when made and its closing one when destroyed,
 * so the nesting of C++ scopes is the nesting of the JSON. Arrays have no such class: the caller
 * takes the string from open() and writes brackets and commas itself, finishing that value before
 * the outer object gets its next field.
 */
#include "layoutjson.h"

#include "formlayout.h"
#include "key.h"
#include "keypointershape.h"
#include "statusstrip.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace {

// Fields of one JSON object, written in order.
class Object {
public:
    explicit Object(std::string& out) : out_(out) { out_ += '{'; }
    ~Object() { out_ += '}'; }
    // A copy would add a second closing brace when destroyed.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The overloads choose the JSON type. A std::size_t converts equally well to int and bool, so
    // it must be cast before the call.
    void field(const char* name, const char* value)
    {
        key(name);
        string(out_, value);
    }
    void field(const char* name, int value)
    {
        key(name);
        out_ += std::to_string(value);
    }
    void field(const char* name, bool value)
    {
        key(name);
        out_ += value ? "true" : "false";
    }
    // A field whose value the caller writes.
    std::string& open(const char* name)
    {
        key(name);
        return out_;
    }

    // Only quotes and backslashes are escaped, so a"b comes out as "a\"b". Other bytes pass
    // unchanged, and s must hold no control characters, which JSON forbids inside a string.
    static void string(std::string& out, const char* s)
    {
        out += '"';
        for (; *s; ++s) {
            if (*s == '"' || *s == '\\')
                out += '\\';
            out += *s;
        }
        out += '"';
    }

private:
    void key(const char* name)
    {
        if (!first_)
            out_ += ',';
        first_ = false;
        string(out_, name);
        out_ += ':';
    }

    std::string& out_;
    bool first_ = true;
};

const char* kindname(formlayout::Kind kind)
{
    switch (kind) {
    case formlayout::Kind::label: return "label";
    case formlayout::Kind::button: return "button";
    case formlayout::Kind::edit: return "edit";
    }
    return "";
}

// The row the label names, or -1.
int namedby(std::size_t label)
{
    for (const formlayout::Caption& c : formlayout::captions)
        if (c.label == label)
            return static_cast<int>(c.names);
    return -1;
}

// The index must be below controlcount; it isn't checked here.
void control(std::string& out, std::size_t index)
{
    namespace f = formlayout;
    const f::Control& c = f::controls[index];
    Object o(out);
    o.field("name", c.name);
    o.field("kind", kindname(c.kind));
    o.field("left", c.left);
    o.field("top", c.top);
    o.field("width", c.width);
    o.field("height", c.height);
    o.field("text", c.text);
    o.field("hint", c.hint);
    o.field("takesfocus", f::takesfocus(c));
    o.field("growstotext", f::growstotext(c));
    // "names" leads from a label to its control's row; "labelled" looks the other way, where
    // labelof gives controlcount for none.
    o.field("names", namedby(index));
    o.field("labelled", f::labelof(index) != f::controlcount);
    o.field("accessiblename", f::accessiblename(index));
    o.field("box", c.box.has_value());
    std::string& foreign = o.open("foreign");
    foreign += '[';
    // Object places commas between fields only, so the array keeps its own flag. A control without
    // foreign words gets [].
    bool first = true;
    for (const f::ForeignWord& w : f::foreignwords)
        if (w.control == index) {
            foreign += first ? "" : ",";
            first = false;
            Object word(foreign);
            word.field("word", w.word);
            word.field("lang", w.lang);
        }
    foreign += ']';
}

// The colour as CSS writes it.
std::string csscolor(TColor c)
{
    char s[8];
    // Red is the low byte of a TColor, so 0x0000FF gives #ff0000. The masks hold each part to two
    // digits, and with the # and the final null the text fills the eight chars exactly.
    std::snprintf(s, sizeof s, "#%02x%02x%02x", c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
    return s;
}

void keypointer(std::string& out)
{
    namespace k = keypointershape;
    Object o(out);
    o.field("morecontrast", k::morecontrast);
    std::string& bars = o.open("bars");
    bars += '[';
    for (std::size_t i = 0; i < k::bars.size(); ++i) {
        bars += i ? "," : "";
        Object b(bars);
        b.field("left", k::bars[i].left);
        b.field("top", k::bars[i].top);
        b.field("width", k::bars[i].width);
        b.field("height", k::bars[i].height);
        // The temporary string lives until the call ends, by which time field has copied its text.
        b.field("color", csscolor(k::bars[i].color).c_str());
    }
    bars += ']';
}

} // namespace

std::string layoutjson()
{
    namespace f = formlayout;
    std::string json;
    {
        // The inner block destroys o, and so adds the last brace, before json is returned; in the
        // function's own scope the result could be taken without it.
        Object o(json);
        o.field("caption", f::caption);
        o.field("panelwidth", f::panelwidth);
        o.field("bevelwidth", f::bevelwidth);
        o.field("fontpixels", f::fontpixels);
        std::string& faces = o.open("fontfaces");
        faces += '[';
        Object::string(faces, f::fontname);
        // The main font is already written, so each fallback can start with a comma.
        for (const char* face : f::fontfallbacks) {
            faces += ',';
            Object::string(faces, face);
        }
        faces += ']';
        o.field("firstfocus", static_cast<int>(f::firstfocus));
        o.field("caretafterwrite", f::caretafterwrite);
        o.field("areaname", f::areaname);
        o.field("areadescription", f::areadescription);
        o.field("lang", f::lang);
        // The editor's keys in the order of its Key, which the page numbers them by.
        std::string& keys = o.open("keys");
        keys += '[';
        for (std::size_t i = 0; i < keycount; ++i) {
            keys += i ? "," : "";
            Object::string(keys, keynames[i]);
        }
        keys += ']';
        keypointer(o.open("keypointer"));
        o.field("statusmargin", statusstrip::margin);
        o.field("statuspadding", statusstrip::padding);
        o.field("statustext", csscolor(statusstrip::text).c_str());
        o.field("statusbackground", csscolor(statusstrip::background).c_str());
        o.field("statusborder", csscolor(statusstrip::border).c_str());
        std::string& controls = o.open("controls");
        controls += '[';
        // Every row is written, without gaps, because "firstfocus", "names" and web_run's index
        // count positions in this array.
        for (std::size_t i = 0; i < f::controlcount; ++i) {
            if (i)
                controls += ',';
            control(controls, i);
        }
        controls += ']';
    }
    return json;
}
