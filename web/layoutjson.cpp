#include "layoutjson.h"

#include "formlayout.h"
#include "key.h"
#include "statusstrip.h"

#include <cstddef>
#include <string>

namespace {

// Fields of one JSON object, written in order.
class Object {
public:
    explicit Object(std::string& out) : out_(out) { out_ += '{'; }
    ~Object() { out_ += '}'; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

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

// A colour of the editor's, 0x00BBGGRR, as CSS writes it.
std::string csscolor(TColor c)
{
    static const char digits[] = "0123456789abcdef";
    std::string css = "#";
    for (int shift : {0, 8, 16})
        for (int half : {4, 0})
            css += digits[c >> (shift + half) & 0xF];
    return css;
}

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
    o.field("names", namedby(index));
    o.field("labelled", f::labelof(index) != f::controlcount);
    o.field("accessiblename", f::accessiblename(index));
    o.field("box", c.box.has_value());
}

} // namespace

std::string layoutjson()
{
    namespace f = formlayout;
    std::string json;
    {
        Object o(json);
        o.field("caption", f::caption);
        o.field("panelwidth", f::panelwidth);
        o.field("bevelwidth", f::bevelwidth);
        o.field("fontpixels", f::fontpixels);
        std::string& faces = o.open("fontfaces");
        faces += '[';
        Object::string(faces, f::fontname);
        for (const char* face : f::fontfallbacks) {
            faces += ',';
            Object::string(faces, face);
        }
        faces += ']';
        o.field("firstfocus", static_cast<int>(f::firstfocus));
        o.field("areaname", f::areaname);
        o.field("areadescription", f::areadescription);
        {
            std::string& keys = o.open("keys");
            Object k(keys);
            k.field("listen", static_cast<int>(Key::listen));
        }
        o.field("statusmargin", statusstrip::margin);
        o.field("statuspadding", statusstrip::padding);
        o.field("statustext", csscolor(statusstrip::text).c_str());
        o.field("statusbackground", csscolor(statusstrip::background).c_str());
        o.field("statusborder", csscolor(statusstrip::border).c_str());
        std::string& controls = o.open("controls");
        controls += '[';
        for (std::size_t i = 0; i < f::controlcount; ++i) {
            if (i)
                controls += ',';
            control(controls, i);
        }
        controls += ']';
    }
    return json;
}
