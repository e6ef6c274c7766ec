/*
 * Keeps the last sixteen announcements in a ring and raises an alert event for each. say stores a
 * sentence and sends the events; a client's request then comes to windowProc, which hands out the
 * alert's object, and that object reads the sentences back through sentence. Both static functions
 * find the Announcer in the window's user data, so it must outlive the window.
 */
#include "ui/win32/announcer.h"

#include "ui/win32/accessible.h"
#include "ui/win32/control_ids.h"

namespace vantrel::win32 {

void Announcer::create(HWND parent, HINSTANCE instance)
{
    m_window = createSubclassedChild(parent, instance, L"STATIC", {}, WS_VISIBLE | SS_NOPREFIX, AnnouncementId, this,
                                     &Announcer::windowProc, m_classProc);
}

LRESULT CALLBACK Announcer::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto* announcer = reinterpret_cast<const Announcer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        IAccessible* accessible = makeAlertAccessible(window);
        const LRESULT result = LresultFromObject(IID_IAccessible, wParam, accessible);
        accessible->Release(); // the result holds its own reference
        if (result)
            return result;
    }
    // Until the user data is set the class procedure cannot be found, so DefWindowProcW answers.
    return CallWindowProcW(announcer ? announcer->m_classProc : &DefWindowProcW, window, message, wParam, lParam);
}

void Announcer::say(std::string_view sentence)
{
    if (!m_window)
        return;
    const std::wstring text = toWide(sentence);
    // Children are numbered from 1 and come round again after Kept of them.
    const long child = m_said % Kept + 1;
    ++m_said;
    // The seventeenth sentence (m_said was 16) is child 1 again and replaces the first. It is
    // stored before the events, as a client may ask at once.
    m_sentences[static_cast<std::size_t>(child - 1)] = text;
    SetWindowTextW(m_window, text.c_str());
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_window, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, m_window, OBJID_CLIENT, child);
}

std::optional<std::wstring> Announcer::sentence(HWND window, long child)
{
    const auto* announcer = reinterpret_cast<const Announcer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // After two sentences child 3 is refused, though its place in the ring exists.
    if (!announcer || announcer->m_window != window || child < 1 || child > Kept || child > announcer->m_said)
        return std::nullopt;
    return announcer->m_sentences[static_cast<std::size_t>(child - 1)];
}

} // namespace vantrel::win32
