/*
 * Holds what the forms share, namely the window class, the pictures and the session, and runs the
 * message loop. The constructor must register the class before createForm can make a window; exec
 * then shows the startup form and dispatches messages until a stop function posts a quit message,
 * whose code or recorded failure becomes the outcome.
 */
#include "ui/win32/win32_runtime.h"

#include "ui/forms/failure.h"
#include "ui/win32/control_ids.h"

#include <algorithm>

namespace vantrel::win32 {

namespace {

// The icon's largest image; the Image controls stretch it to their size.
constexpr int SmileyPixels = 32;

} // namespace

Win32Runtime::Win32Runtime(HINSTANCE instance) : m_instance(instance), m_photograph(instance, PhotographResource)
{
    // No background brush is given, as the forms paint their whole client area themselves.
    WNDCLASSEXW formClass{};
    formClass.cbSize = sizeof formClass;
    formClass.lpfnWndProc = &Win32Form::windowProc;
    formClass.hInstance = instance;
    formClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    formClass.lpszClassName = FormClassName;
    if (!RegisterClassExW(&formClass))
        throw Failure("could not register the window class");

    m_smiley.reset(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(ProgramIconResource), IMAGE_ICON,
                                                 SmileyPixels, SmileyPixels, LR_DEFAULTCOLOR)));
    if (!m_smiley || !m_photograph.carried())
        throw Failure("the program's pictures are missing from its resources");
    // Borrowed pointers: m_smiley and m_photograph remain the owners.
    m_pictures = {m_smiley.get(), &m_photograph};
}

// A class cannot be unregistered while windows of it exist, so the forms go first.
Win32Runtime::~Win32Runtime()
{
    m_forms.clear();
    UnregisterClassW(FormClassName, m_instance);
}

// Each form is allocated on its own, so the reference stays valid when m_forms grows.
FormWindow& Win32Runtime::createForm(const FormDesign& design, FormEvents& events)
{
    return *m_forms.emplace_back(std::make_unique<Win32Form>(design, events, *this));
}

void Win32Runtime::after(std::chrono::milliseconds delay, FormWindow& window, ControlId id)
{
    for (const auto& form : m_forms)
        if (form.get() == &window)
            // A timer's id is the click's; the same id again restarts it.
            SetTimer(form->handle(), static_cast<UINT_PTR>(controlId(id)), static_cast<UINT>(delay.count()), nullptr);
}

// The windows are only hidden here; the forms live on until the runtime is destroyed.
void Win32Runtime::stopRunning()
{
    for (const auto& form : m_forms)
        ShowWindow(form->handle(), SW_HIDE);
    PostQuitMessage(0);
}

// The message waits until the message loop has ended: exec throws it.
void Win32Runtime::stopFailing(std::string_view)
{
    PostQuitMessage(1);
}

Win32Form* Win32Runtime::formOf(HWND window) const
{
    const auto found =
        std::find_if(m_forms.begin(), m_forms.end(), [&](const auto& form) { return form->handle() == window; });
    return found == m_forms.end() ? nullptr : found->get();
}

// Returns 1 at once if no form was created with these events.
int Win32Runtime::exec(FormEvents& startup)
{
    const auto found =
        std::find_if(m_forms.begin(), m_forms.end(), [&](const auto& form) { return &form->events() == &startup; });
    if (found == m_forms.end())
        return 1;
    (*found)->setVisible(true);

    MSG message{};
    int status = 0;
    // GetMessageW gives 0 for the quit message and -1 for an error; both end the loop.
    while ((status = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        // The keys belong to the window that has them.
        const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        if (const Win32Form* form = formOf(root); form && takeKeys(root, form->accelerators(), message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // A recorded failure takes precedence over the exit code.
    if (!m_session.failure().empty())
        throw Failure(m_session.failure());
    return status < 0 ? 1 : static_cast<int>(message.wParam);
}

} // namespace vantrel::win32
