/*
 * Answers WM_GETOBJECT for a client area with a COM object that wraps the system's standard
 * accessible object. Both namedaccessible overloads go through answerobject, which creates the
 * standard object, hands it to a NamedAccessible and returns the LRESULT by which the client
 * reaches it. From then on the client's references keep the wrapper alive, and the last Release
 * lets the standard object go too. Without a source only the client's name and description differ;
 * with one, child ids are checked by childof against a list read anew for that call.
 */
#include "namedaccessible.h"

#include <oleacc.h>

#include <string>
#include <vector>

// The interfaces' ids by __uuidof: MinGW-w64's liboleacc.a resolves IID_IAccessible to an import
// of the DLL, not to the id, and a system object asked for that says it has no such interface.
namespace {

// With a length of -1 the terminator is counted and converted too, so it is cut off at the end:
// "ab" gives n = 3 and a result of 2 characters. Where the conversion fails, n is 0 and the
// one-character buffer ends as an empty string.
std::wstring widened(const char* text)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), n);
    wide.resize(wide.size() - 1);
    return wide;
}

// CHILDID_SELF is 0, the object itself; the children's ids start at 1.
bool self(const VARIANT& id) { return id.vt == VT_I4 && id.lVal == CHILDID_SELF; }

std::wstring widened(const std::string& text) { return widened(text.c_str()); }

// Hands out a new BSTR that the caller frees. An empty text is a null pointer with S_FALSE, which
// in MSAA says there is none and is not an error.
HRESULT answer(const std::wstring& text, BSTR* out)
{
    if (text.empty()) {
        *out = nullptr;
        return S_FALSE;
    }
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Every call is the system object's but the name and the description of the client itself, and,
// with a source, its children: simple elements numbered from 1, in the source's order.
class NamedAccessible final : public IAccessible {
public:
    NamedAccessible(IAccessible* standard, const char* name, const char* description, const AccessibleSource* source)
        : standard_(standard), name_(widened(name)), description_(widened(description)), source_(source)
    {
    }
    NamedAccessible(const NamedAccessible&) = delete;
    NamedAccessible& operator=(const NamedAccessible&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        // These three come back as the wrapper; passed on, they would give the client the standard
        // object with its own name and children.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // IOleWindow and IEnumVARIANT, by which a client finds the window and the children; the
        // source's children are counted by get_accChildCount instead, as AccessibleChildren does
        // without an enumerator.
        if (source_ && iid == __uuidof(IEnumVARIANT)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        return standard_->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because references_ is gone after delete this.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            standard_->Release();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override
    {
        return standard_->GetTypeInfo(index, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override
    {
        return standard_->GetIDsOfNames(iid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argument) override
    {
        return standard_->Invoke(id, iid, lcid, flags, params, result, exception, argument);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* name) override
    {
        if (self(id))
            return answer(name_, name);
        // childof fills child_ before the name is read from it; an id outside the list is refused
        // and not passed to the standard object.
        if (source_)
            return childof(id) ? answer(widened(child_.name), name) : E_INVALIDARG;
        return standard_->get_accName(id, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* description) override
    {
        // The source is asked at every question, so a changed description shows without a new
        // object; description_ serves only where there is no source.
        if (self(id))
            return answer(source_ ? widened(source_->description()) : description_, description);
        if (source_)
            return childof(id) ? answer(L"", description) : E_INVALIDARG;
        return standard_->get_accDescription(id, description);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override
    {
        if (!source_)
            return standard_->get_accChildCount(count);
        if (!count)
            return E_POINTER;
        *count = static_cast<LONG>(source_->children().size());
        return S_OK;
    }
    // The source's children are simple elements: no object of their own, S_FALSE.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** child) override
    {
        if (!source_)
            return standard_->get_accChild(id, child);
        if (!child)
            return E_POINTER;
        *child = nullptr;
        return childof(id) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* value) override
    {
        if (source_ && !self(id))
            return childof(id) ? answer(L"", value) : E_INVALIDARG;
        return standard_->get_accValue(id, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* role) override
    {
        if (!source_ || self(id))
            return standard_->get_accRole(id, role);
        if (!childof(id))
            return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = child_.role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* state) override
    {
        if (!source_ || self(id))
            return standard_->get_accState(id, state);
        if (!childof(id))
            return E_INVALIDARG;
        state->vt = VT_I4;
        // A child without a name, such as the alert when nothing has been announced, is still
        // counted, so the ids stay in step, but is reported invisible.
        state->lVal = STATE_SYSTEM_READONLY | (child_.name.empty() ? STATE_SYSTEM_INVISIBLE : 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR* help) override { return standard_->get_accHelp(id, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT id, LONG* topic) override
    {
        return standard_->get_accHelpTopic(file, id, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR* shortcut) override
    {
        return standard_->get_accKeyboardShortcut(id, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* id) override { return standard_->get_accFocus(id); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* id) override { return standard_->get_accSelection(id); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* action) override
    {
        return standard_->get_accDefaultAction(id, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override { return standard_->accSelect(flags, id); }
    // A child has no place of its own: it is where the client is.
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT id) override
    {
        if (source_ && !self(id) && !childof(id))
            return E_INVALIDARG;
        // The standard object does not know the source's children, so it is asked for the whole
        // client whichever child was meant.
        VARIANT client;
        VariantInit(&client);
        client.vt = VT_I4;
        client.lVal = CHILDID_SELF;
        return standard_->accLocation(left, top, width, height, source_ ? client : id);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        if (!source_)
            return standard_->accNavigate(direction, start, end);
        if (!end)
            return E_POINTER;
        VariantInit(end);
        const LONG count = static_cast<LONG>(source_->children().size());
        // 0 stands for no target and ends in S_FALSE below, as do the steps off either end: with
        // three children, next from 3 gives 4 and previous from 1 gives 0. In an empty list the
        // first child, 1, is beyond the count of 0.
        LONG to = 0;
        if (self(start) && direction == NAVDIR_FIRSTCHILD)
            to = 1;
        else if (self(start) && direction == NAVDIR_LASTCHILD)
            to = count;
        else if (self(start))
            return standard_->accNavigate(direction, start, end);
        else if (!childof(start))
            return E_INVALIDARG;
        else if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN)
            to = start.lVal + 1;
        else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP)
            to = start.lVal - 1;
        if (to < 1 || to > count)
            return S_FALSE;
        end->vt = VT_I4;
        end->lVal = to;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* id) override { return standard_->accHitTest(x, y, id); }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override { return standard_->accDoDefaultAction(id); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT id, BSTR name) override { return standard_->put_accName(id, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT id, BSTR value) override { return standard_->put_accValue(id, value); }

private:
    // Private, so that the object can only be created with new and ends through Release.
    ~NamedAccessible() = default;

    // Whether the id is one of the source's children, that child then in child_.
    bool childof(const VARIANT& id)
    {
        if (id.vt != VT_I4 || id.lVal < 1)
            return false;
        // One copy serves both the check and the lookup, since a second call could return another
        // list. With three children, id 3 is element 2 and id 4 is refused.
        const std::vector<AccessibleSource::Child> children = source_->children();
        if (static_cast<std::size_t>(id.lVal) > children.size())
            return false;
        child_ = children[static_cast<std::size_t>(id.lVal) - 1];
        return true;
    }

    // Starts with the creator's reference, given up in answerobject.
    LONG references_ = 1;
    // Holds the reference CreateStdAccessibleObject gave, released with the wrapper.
    IAccessible* standard_;
    std::wstring name_;
    std::wstring description_;
    // Borrowed; null where the standard object answers for the children.
    const AccessibleSource* source_;
    // Overwritten by each successful childof, so it is read right after that call.
    AccessibleSource::Child child_;
};

LRESULT answerobject(HWND hwnd, WPARAM wparam, LPARAM lparam, const char* name, const char* description,
                     const AccessibleSource* source)
{
    // Object ids are 32-bit numbers and OBJID_CLIENT is negative, so only the low half of a 64-bit
    // lparam is compared. The 0 returned here and below tells the callers to leave the message to
    // the default handling.
    if (static_cast<LONG>(lparam) != OBJID_CLIENT)
        return 0;
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard))))
        return 0;
    auto* named = new NamedAccessible(standard, name, description, source);
    // LresultFromObject takes a reference of its own for the client, so the creator's is released
    // after it; released before, the object would already be gone.
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wparam, named);
    named->Release();
    return result;
}

} // namespace

LRESULT namedaccessible(HWND hwnd, WPARAM wparam, LPARAM lparam, const char* name, const char* description)
{
    return answerobject(hwnd, wparam, lparam, name, description, nullptr);
}

LRESULT namedaccessible(HWND hwnd, WPARAM wparam, LPARAM lparam, const char* name, const AccessibleSource& source)
{
    // The description is empty because with a source get_accDescription never reads it.
    return answerobject(hwnd, wparam, lparam, name, "", &source);
}
