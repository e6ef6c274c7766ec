/*
 * Answers accessibility clients for a control's window, and for an announcer's window as an alert
 * whose kept sentences are its children. answerGetObject makes an object for a WM_GETOBJECT
 * request, and the client then calls its methods. Name, state and place are read from the window
 * at the time of the call, so an object may outlive its window. The child id in a call chooses
 * between the object itself and, for an alert, one of its sentences.
 */
#include "ui/win32/accessible.h"

#include "ui/forms/accessible_names.h"
#include "ui/forms/tab_order.h"
#include "ui/win32/announcer.h"

#include <atomic>
#include <optional>
#include <string>

namespace vantrel::win32 {

namespace {

// An announcer's object: an alert with no design record of its own.
constexpr ControlDesign AlertDesign{.kind = ControlKind::Label, .id = 0, .name = "Announcement"};

bool isSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The string belongs to the caller, who frees it. Empty text gives a null string and S_FALSE,
// which is how the properties a control lacks are answered.
HRESULT giveText(const std::wstring& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// One control seen by an accessibility client. It keeps the window's handle
// only, and answers from the window as it is when asked; once the window is
// gone, it says so.
class AccessibleControl final : public IAccessible {
public:
    // The design is held by reference, so it must live as long as any client holds the object;
    // AlertDesign is a constant and does.
    AccessibleControl(HWND window, const ControlDesign& design, bool alert = false)
        : m_window(window), m_design(design), m_alert(alert)
    {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is taken from the decrement itself, as m_references cannot be read once the
        // object is deleted.
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    // IDispatch: screen readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 0;
        return count ? S_OK : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        if (!parent)
            return E_POINTER;
        *parent = nullptr;
        if (!IsWindow(m_window))
            return E_FAIL;
        return AccessibleObjectFromWindow(GetParent(m_window), static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                          reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        // Counts from child 1 up to the first without a sentence: after three announcements, 1 to
        // 3 are found and 4 is not, so 3; after twenty it stops at Kept, 16.
        if (m_alert)
            while (*count < Announcer::Kept && Announcer::sentence(m_window, *count + 1))
                ++*count;
        return S_OK;
    }
    // An announcement of the alert is a simple element, with no object of its own.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        if (out)
            *out = nullptr;
        // S_FALSE with a null object tells the client to ask this object, with the child's id.
        return isAnnouncement(child) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (isAnnouncement(child)) {
            const std::optional<std::wstring> sentence = Announcer::sentence(m_window, child.lVal);
            return sentence ? giveText(*sentence, name) : E_INVALIDARG;
        }
        if (!isSelf(child))
            return E_INVALIDARG;
        if (!IsWindow(m_window))
            return E_FAIL;
        // The window's present text is taken, so a changed caption shows at the next call; for the
        // alert that text is the last sentence said.
        return giveText(toWide(accessibleName(m_design, toUtf8(windowText(m_window)))), name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override { return giveText({}, value); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* text) override { return giveText({}, text); }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!role)
            return E_POINTER;
        if (!isSelf(child) && !isAnnouncement(child))
            return E_INVALIDARG;
        role->vt = VT_I4;
        // The flag decides before the kind, since AlertDesign is a Label and would be called
        // static text.
        if (m_alert) {
            role->lVal = ROLE_SYSTEM_ALERT;
            return S_OK;
        }
        switch (m_design.kind) {
        case ControlKind::CommandButton: role->lVal = ROLE_SYSTEM_PUSHBUTTON; break;
        case ControlKind::Label: role->lVal = ROLE_SYSTEM_STATICTEXT; break;
        case ControlKind::Image: role->lVal = ROLE_SYSTEM_GRAPHIC; break;
        case ControlKind::Line: role->lVal = ROLE_SYSTEM_SEPARATOR; break;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        if (!state)
            return E_POINTER;
        if (!isSelf(child) && !isAnnouncement(child))
            return E_INVALIDARG;
        if (!IsWindow(m_window))
            return E_FAIL;
        LONG bits = 0;
        if (!IsWindowVisible(m_window))
            bits |= STATE_SYSTEM_INVISIBLE;
        // A disabled button is unavailable and not focusable; an enabled one is focusable only if
        // takesFocus allows it. Other kinds, the alert among them, are read-only.
        if (m_design.kind == ControlKind::CommandButton) {
            if (!IsWindowEnabled(m_window))
                bits |= STATE_SYSTEM_UNAVAILABLE;
            else if (takesFocus(m_design))
                bits |= STATE_SYSTEM_FOCUSABLE;
            if (GetFocus() == m_window)
                bits |= STATE_SYSTEM_FOCUSED;
        } else {
            bits |= STATE_SYSTEM_READONLY;
        }
        state->vt = VT_I4;
        state->lVal = bits;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return giveText({}, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override
    {
        if (topic)
            *topic = 0;
        return giveText({}, file);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* keys) override { return giveText({}, keys); }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        if (!focus)
            return E_POINTER;
        focus->vt = VT_EMPTY;
        // GetFocus knows only the calling thread's windows, so this holds when the call runs on
        // the window's own thread.
        if (GetFocus() != m_window)
            return S_FALSE;
        focus->vt = VT_I4;
        focus->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        if (selection)
            selection->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        if (!isSelf(child))
            return E_INVALIDARG;
        return giveText(m_design.kind == ControlKind::CommandButton ? L"Press" : L"", action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        if (!left || !top || !width || !height)
            return E_POINTER;
        if (!isSelf(child))
            return E_INVALIDARG;
        RECT r{};
        // Fails once the window is gone. The rectangle is in screen coordinates, as clients
        // expect: left 100 and right 175 give a width of 75.
        if (!GetWindowRect(m_window, &r))
            return E_FAIL;
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG, VARIANT, VARIANT* end) override
    {
        if (end)
            end->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override
    {
        if (!hit)
            return E_POINTER;
        RECT r{};
        // If the window is gone the rectangle stays empty, no point lies in it and the answer is
        // S_FALSE.
        GetWindowRect(m_window, &r);
        hit->vt = VT_EMPTY;
        if (!PtInRect(&r, POINT{x, y}))
            return S_FALSE;
        hit->vt = VT_I4;
        hit->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (!isSelf(child))
            return E_INVALIDARG;
        if (m_design.kind != ControlKind::CommandButton)
            return DISP_E_MEMBERNOTFOUND;
        // Posted: the click runs once the client's call has returned.
        PostMessageW(m_window, BM_CLICK, 0, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so that only Release can destroy the object and it cannot be made on the stack.
    ~AccessibleControl() = default;

    bool isAnnouncement(const VARIANT& child) const
    {
        // m_alert is tested first: Announcer::sentence reads the window's user data as an
        // Announcer, which another control's window need not hold. CHILDID_SELF is 0 and sentences
        // start at 1, so the object itself is no announcement.
        return m_alert && child.vt == VT_I4 && Announcer::sentence(m_window, child.lVal).has_value();
    }

    HWND m_window;
    const ControlDesign& m_design;
    bool m_alert;
    // Starts at 1 for the maker's own reference, which answerGetObject gives up.
    std::atomic<ULONG> m_references{1};
};

} // namespace

IAccessible* makeAccessible(HWND window, const ControlDesign& design)
{
    // Counted, as COM objects are: it deletes itself at its last Release.
    return new AccessibleControl(window, design);
}

IAccessible* makeAlertAccessible(HWND window)
{
    return new AccessibleControl(window, AlertDesign, true);
}

LRESULT answerGetObject(HWND window, const ControlDesign& design, WPARAM wParam, LPARAM lParam)
{
    // The id is a negative 32-bit number, which may reach a 64-bit lParam with or without its sign
    // extended; the cast to LONG makes both compare equal.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return 0;
    IAccessible* accessible = makeAccessible(window, design);
    const LRESULT result = LresultFromObject(IID_IAccessible, wParam, accessible);
    accessible->Release(); // the result holds its own reference
    return result;
}

// S_FALSE, for a thread already in such an apartment, counts as success and needs its
// CoUninitialize too; a failure, as for a thread in another kind of apartment, needs none.
ComApartment::ComApartment() : m_entered(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComApartment::~ComApartment()
{
    if (m_entered)
        CoUninitialize();
}

// The event carries no name: the client asks get_accName in return, so the window's text must be
// changed before this call.
void nameChanged(HWND window)
{
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace vantrel::win32
