/*
 * Builds a window from a form design and passes traffic both ways between it and the run time. The
 * constructor makes the menu, window, accelerators and controls in a fixed order, then lays them
 * out and sizes the window. From then on windowProc finds the form behind a window handle and
 * handleMessage turns system messages into clicks, key presses, drawing and layout, while the
 * overrides of FormWindow carry changes back to the window. Ids from control_ids.h tie the two
 * directions together: menu items, child windows and timers carry the id of their design record,
 * and accelerators the position of their key binding.
 */
#include "ui/win32/win32_form.h"

#include "ui/forms/failure.h"
#include "ui/forms/failure_message.h"
#include "ui/forms/form_runtime.h"
#include "ui/forms/menu_tree.h"
#include "ui/win32/colours.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/pixels.h"

#include <string>
#include <vector>

namespace vantrel::win32 {

namespace {

bool isToolWindow(const FormDesign& design)
{
    return design.borderStyle == BorderStyle::FixedToolWindow;
}

// WS_VISIBLE is left out, so the window stays hidden through creation, layout and sizing until
// showWindow. WS_CLIPCHILDREN keeps the form's own painting out of the child windows.
DWORD windowStyle(const FormDesign& design)
{
    // Both border styles are fixed: a caption and a close box, no sizing frame.
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (design.minButton)
        style |= WS_MINIMIZEBOX;
    if (design.maxButton)
        style |= WS_MAXIMIZEBOX;
    return style;
}

DWORD extendedStyle(const FormDesign& design)
{
    // A tool window stays out of the task bar by itself.
    if (isToolWindow(design))
        return WS_EX_TOOLWINDOW;
    return design.showInTaskbar ? WS_EX_APPWINDOW : 0U;
}

} // namespace

// No window exists when the fonts are first made, so m_gdi starts at the system's resolution and
// layout corrects it below. CreateWindowExW already sends messages to this object through
// windowProc, which works because the members are initialised before the body runs.
Win32Form::Win32Form(const FormDesign& design, FormEvents& events, FormHost& host)
    : FormWindow(design, events, host.session()), m_host(host), m_gdi(static_cast<int>(GetDpiForSystem())),
      m_canvas(design)
{
    OwnedMenu menu = design.menu.empty() ? OwnedMenu{} : buildMenu();
    const std::wstring caption = toWide(FormWindow::design().caption);
    // The window procedure takes ownership of the window when it is made.
    const HWND created =
        CreateWindowExW(extendedStyle(design), FormClassName, caption.c_str(), windowStyle(design), CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu.get(), host.instance(), this);
    if (!created)
        throw Failure("could not make the window " + std::string(design.name));
    static_cast<void>(menu.release()); // the window destroys its menu

    // The order matters: buildControls fills m_controls through the ControlMaker functions, create
    // then gives the controls their child windows, and only after that can layout reach them.
    // resizeWindow reads the resolution that layout has stored in m_gdi.
    bindKeys();
    buildControls(*this);
    m_controls.create(handle(), host.instance());
    m_announcer.create(handle(), host.instance());
    const int dpi = static_cast<int>(GetDpiForWindow(handle()));
    // GetDpiForWindow gives 0 when it fails; the resolution m_gdi started with is then kept.
    layout(dpi != 0 ? dpi : m_gdi.dpi());
    resizeWindow(m_gdi.dpi(), nullptr);
    followContrastSetting();
}

// Left to the members' own destructors, which run in reverse order of declaration, the controls,
// canvas and icons would go before the window that still sends messages about them.
Win32Form::~Win32Form()
{
    // The window first, while the fonts and brushes its controls use are alive.
    m_window.reset();
}

// This and the next three functions only record the control in m_controls; its child window
// follows when the constructor calls m_controls.create.
CommandButton& Win32Form::makeButton(const ControlDesign& design)
{
    return m_controls.add<Win32Button>(design);
}

Label& Win32Form::makeLabel(const ControlDesign& design)
{
    return m_controls.add<Win32Label>(design);
}

Image& Win32Form::makeImage(const ControlDesign& design)
{
    return m_controls.add<Win32Image>(design);
}

void Win32Form::makeLine(const ControlDesign& design)
{
    m_controls.add<Win32Line>(design);
}

namespace {

// The items of a menu or submenu, after the design; a radio item shows a dot
// where a check item shows a check mark.
void appendItems(HMENU menu, const std::vector<MenuEntry>& entries, const KeyTable& keys)
{
    for (const MenuEntry& entry : entries) {
        const MenuDesign& item = *entry.item;
        if (item.kind == MenuKind::Separator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::wstring caption = toWide(item.caption);
        if (item.kind == MenuKind::Submenu) {
            // With MF_POPUP the id argument is the submenu's handle, and the parent menu owns the
            // submenu once it is appended. The submenu is filled first, by recursion, so nesting
            // can go to any depth.
            const HMENU submenu = CreatePopupMenu();
            appendItems(submenu, entry.entries, keys);
            AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu), caption.c_str());
            continue;
        }
        // The tab puts the shortcut in the menu's right-hand column. It is text only: the key
        // itself works through the table from bindKeys. An item bound to two chords gets both
        // texts.
        for (const KeyBinding& key : keys)
            if (key.effect == KeyEffect::MenuCommand && key.id == item.id)
                caption += L"\t" + toWide(shortcutText(key.chord));
        const UINT type = item.kind == MenuKind::Radio ? MF_STRING | MFT_RADIOCHECK : MF_STRING;
        // The command id is the one that command() decodes with designRecordOf and that
        // showMenuItem searches for, so all three have to use controlId in the same way.
        AppendMenuW(menu, type, static_cast<UINT_PTR>(controlId(item.id)), caption.c_str());
    }
}

} // namespace

// Runs before the window is made, so it may use the design and the key table but not handle().
// Destroying the bar destroys the popups appended to it as well.
OwnedMenu Win32Form::buildMenu()
{
    OwnedMenu bar(CreateMenu());
    for (const MenuEntry& title : menuTree(design())) {
        const HMENU menu = CreatePopupMenu();
        appendItems(menu, title.entries, keys());
        AppendMenuW(bar.get(), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(menu),
                    toWide(title.item->caption).c_str());
    }
    return bar;
}

// Does nothing while there is no window, for a form without a menu bar, or for an item without an
// id, which could not be found by command.
void Win32Form::showMenuItem(const MenuDesign& item, const MenuItemState& state)
{
    const HMENU bar = handle() ? GetMenu(handle()) : nullptr;
    if (!bar || item.id == NoControl)
        return;
    // Found by its command wherever it is, in a menu or a submenu.
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    // The whole state is written each time, so both flags must be given together: a disabled but
    // checked item gets MFS_GRAYED | MFS_CHECKED.
    info.fState = (state.enabled ? MFS_ENABLED : MFS_GRAYED) | (state.checked ? MFS_CHECKED : MFS_UNCHECKED);
    SetMenuItemInfoW(bar, static_cast<UINT>(controlId(item.id)), FALSE, &info);
}

// Each accelerator's command is made from its position in keys(), and command() uses that position
// to look the chord up again. The order of keys() must therefore not change once the table is
// made.
void Win32Form::bindKeys()
{
    std::vector<ACCEL> accelerators;
    for (std::size_t binding = 0; binding < keys().size(); ++binding) {
        const KeyChord& chord = keys()[binding].chord;
        const auto modifiers =
            static_cast<BYTE>(FVIRTKEY | (chord.control ? FCONTROL : 0) | (chord.shift ? FSHIFT : 0));
        // FVIRTKEY makes the system read this as a virtual-key code, which for letters and digits
        // equals the upper-case character: Ctrl+N needs 'N', not 'n'.
        const WORD key = chord.key == KeyChord::Escape ? VK_ESCAPE : static_cast<WORD>(chord.key);
        accelerators.push_back({modifiers, key, static_cast<WORD>(keyCommandId(binding))});
    }
    // A table cannot be made from zero entries, so a form without keys leaves m_accelerators
    // empty.
    if (!accelerators.empty())
        m_accelerators.reset(CreateAcceleratorTableW(accelerators.data(), static_cast<int>(accelerators.size())));
}

// Refits fonts, controls, icons and canvas to a resolution but leaves the window's size alone;
// callers follow it with resizeWindow. oldFonts lives to the end of the function, so no control is
// left holding a deleted font.
void Win32Form::layout(int dpi)
{
    // The new fonts go to the controls before the old ones are deleted.
    const GdiCache::Fonts oldFonts = m_gdi.changeDpi(dpi);
    m_controls.layout(m_gdi);
    loadIcons(dpi);
    m_canvas.redraw(handle(), m_gdi);
    InvalidateRect(handle(), nullptr, TRUE);
}

// WM_SETICON does not take ownership, so the form keeps both icons. The new ones are sent to the
// window before the assignments free the old ones, which the window would otherwise still be
// using.
void Win32Form::loadIcons(int dpi)
{
    if (design().icon != Picture::Smiley)
        return;
    const auto load = [&](int widthMetric, int heightMetric) {
        return OwnedIcon(static_cast<HICON>(
            LoadImageW(m_host.instance(), MAKEINTRESOURCEW(ProgramIconResource), IMAGE_ICON,
                       GetSystemMetricsForDpi(widthMetric, static_cast<UINT>(dpi)),
                       GetSystemMetricsForDpi(heightMetric, static_cast<UINT>(dpi)), LR_DEFAULTCOLOR)));
    };
    OwnedIcon big = load(SM_CXICON, SM_CYICON);
    OwnedIcon small = load(SM_CXSMICON, SM_CYSMICON);
    SendMessageW(handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
    SendMessageW(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    m_bigIcon = std::move(big);
    m_smallIcon = std::move(small);
}

// Sizes the window so that its client area has the design's size at the given resolution. A null
// topLeft keeps the window where it is.
void Win32Form::resizeWindow(int dpi, const POINT* topLeft)
{
    const int clientWidth = pixelsOf(design().clientWidth, dpi);
    const int clientHeight = pixelsOf(design().clientHeight, dpi);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle(), GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(handle(), GWL_EXSTYLE));
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectExForDpi(&outer, style, GetMenu(handle()) != nullptr, exStyle, static_cast<UINT>(dpi));

    RECT current{};
    GetWindowRect(handle(), &current);
    const POINT at = topLeft ? *topLeft : POINT{current.left, current.top};
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    SetWindowPos(handle(), nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);

    // A menu bar too narrow for its titles wraps onto more lines than the
    // frame allowed for: grow the window by what the client area lacks.
    RECT client{};
    GetClientRect(handle(), &client);
    // A client rectangle starts at 0,0, so right and bottom are its width and height. If 300
    // pixels of height are wanted and a second menu line leaves 280, missingHeight is 20 and the
    // window is set 20 pixels taller.
    const int missingWidth = clientWidth - client.right;
    const int missingHeight = clientHeight - client.bottom;
    if (missingWidth != 0 || missingHeight != 0)
        SetWindowPos(handle(), nullptr, 0, 0, width + missingWidth, height + missingHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Win32Form::windowShown() const
{
    return IsWindowVisible(handle()) != FALSE;
}

// The point 0,0 lies on the primary monitor, so the answer is that monitor's area without the task
// bar, whichever monitor the form is on.
ScreenRect Win32Form::workArea() const
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

// GetClientRect answers in client coordinates, so the origin is converted to the screen separately
// while width and height are used as they are.
ScreenRect Win32Form::clientRect()
{
    RECT client{};
    GetClientRect(handle(), &client);
    POINT origin{0, 0};
    ClientToScreen(handle(), &origin);
    return {origin.x, origin.y, client.right, client.bottom};
}

// With a frame from x = 100 to 516 and a client area 400 wide starting at 108, the left margin is
// 8 and the right one 516 - 508 = 8. A menu bar counts towards the top margin.
FrameMargins Win32Form::frameMargins()
{
    RECT frame{};
    GetWindowRect(handle(), &frame);
    const ScreenRect client = clientRect();
    return {client.left - frame.left, client.top - frame.top, frame.right - (client.left + client.width),
            frame.bottom - (client.top + client.height)};
}

// SetWindowPos places the outer frame, so the margins are taken off first: with margins of 8 and
// 31, a client area wanted at 200,150 puts the window at 192,119.
void Win32Form::moveClientTo(ScreenPoint place)
{
    const FrameMargins frame = frameMargins();
    SetWindowPos(handle(), nullptr, place.x - frame.left, place.y - frame.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Win32Form::hasFocus(std::size_t record) const
{
    const ControlDesign& control = design().controls[record];
    const HWND window = GetDlgItem(handle(), controlId(control.id, control.index));
    // Without the test for null, a missing child would seem to have the focus whenever GetFocus
    // returns null too.
    return window && GetFocus() == window;
}

// No record means the form's own window takes the focus; a record whose child window is not found
// leaves the focus where it was.
void Win32Form::setFocus(std::optional<std::size_t> record)
{
    if (!record) {
        SetFocus(handle());
        return;
    }
    const ControlDesign& control = design().controls[*record];
    if (const HWND window = GetDlgItem(handle(), controlId(control.id, control.index)))
        SetFocus(window);
}

// Runs once at the end of construction and again when the system reports a changed setting. A
// failed query counts as contrast switched off.
void Win32Form::followContrastSetting()
{
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof setting;
    const bool high = SystemParametersInfoW(SPI_GETHIGHCONTRAST, setting.cbSize, &setting, 0) != FALSE &&
                      (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
    setContrast(high ? Contrast::High : Contrast::AsDesigned);
}

void Win32Form::showLook(std::size_t record, const ControlLook& look)
{
    if (Win32Control* control = m_controls.controlOf(design().controls[record]))
        control->setLook(look);
}

void Win32Form::showWindowLook(const ControlLook& look)
{
    m_canvas.setLook(handle(), m_gdi, look);
}

void Win32Form::showWindow(bool visible)
{
    if (!visible) {
        ShowWindow(handle(), SW_HIDE);
        return;
    }
    const bool wasVisible = IsWindowVisible(handle()) != FALSE;
    ShowWindow(handle(), SW_SHOW);
    if (wasVisible) {
        // Shown already, perhaps behind another window: raised and made the
        // active window, which works under Wine with a window manager too,
        // where SetForegroundWindow alone does nothing.
        SetWindowPos(handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(handle());
        SetActiveWindow(handle());
    }
    // Paints now instead of waiting for the message queue to run empty.
    UpdateWindow(handle());
}

void Win32Form::print(std::string_view text)
{
    m_canvas.print(handle(), m_gdi, text);
}

void Win32Form::setCaption(std::string_view caption)
{
    SetWindowTextW(handle(), toWide(caption).c_str());
}

void Win32Form::speak(std::string_view sentence)
{
    m_announcer.say(sentence);
}

// WM_COMMAND has three sources: a control passes its window, while a menu item and an accelerator
// pass none and differ by code, 0 for the menu and 1 for the accelerator.
void Win32Form::command(int id, int code, HWND from)
{
    // An accelerator of the key table.
    if (from == nullptr && code == 1) {
        // An id that maps to no binding, or to one past the end of the table, is ignored.
        if (const std::optional<std::size_t> binding = keyBindingOf(id); binding && *binding < keys().size())
            pressKey(keys()[*binding].chord);
        return;
    }
    const std::optional<DesignRecord> record = designRecordOf(id);
    if (!record)
        return;
    if (from == nullptr) {
        // Menu items are not members of control arrays, so an id that decodes to an array index is
        // not a menu command.
        if (record->index == NotInArray)
            deliverMenuCommand(record->id);
    } else if ((code == BN_CLICKED || code == BN_DOUBLECLICKED) && m_controls.controlOf(from)) {
        // A graphical button reports a quick second click as a double click.
        deliverClick(record->id, record->index);
    }
}

LRESULT CALLBACK Win32Form::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The first message to carry the pointer given to CreateWindowExW. m_window is set here, not
    // after that call returns, because messages handled during creation already need handle().
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Win32Form*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        form->m_window.reset(window);
    }
    // Null for messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, and after
    // WM_NCDESTROY; those get the default handling.
    auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // If the system destroys the window, ownership is given up here so that the form does not
        // destroy the same handle a second time.
        if (form && form->m_window.get() == window)
            static_cast<void>(form->m_window.release());
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    // No exception may cross the system's code that called this procedure.
    try {
        return form->handleMessage(message, wParam, lParam);
    } catch (...) {
        form->m_host.session().fail(describe(std::current_exception()));
        return 0;
    }
}

// Cases that return have dealt with the message completely; those that break still get the
// system's default handling.
LRESULT Win32Form::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return 0;
    // The timer's id is the control id set by Win32Runtime::after. It is stopped before the click
    // is delivered, so a handler that asks for the same click again keeps its new timer.
    case WM_TIMER:
        // Each request is due once.
        KillTimer(handle(), wParam);
        if (const std::optional<DesignRecord> record = designRecordOf(static_cast<int>(wParam)))
            deliverDueClick(record->id);
        return 0;
    case WM_DRAWITEM:
        if (auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) {
            if (Win32Control* control = m_controls.controlOf(item->hwndItem)) {
                // The clipping must come before draw, so that the control cannot paint over
                // controls later in the design.
                for (const RECT& part : control->coveredParts())
                    ExcludeClipRect(item->hDC, part.left, part.top, part.right, part.bottom);
                control->draw(PaintContext{*item, m_gdi, m_canvas.face(), m_host.pictures()});
                return TRUE;
            }
        }
        break;
    case WM_CTLCOLORBTN:
        // The buttons paint all of their faces themselves: erased first, they
        // would wipe the parts that belong to the controls above them.
        if (m_controls.controlOf(reinterpret_cast<HWND>(lParam)))
            return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        break;
    case WM_CTLCOLORSTATIC:
        // Only labels take their colours here; other static controls fall through to the default.
        // The brush comes from m_gdi, so the system must not be left as its owner.
        if (const Win32Control* control = m_controls.controlOf(reinterpret_cast<HWND>(lParam));
            control && control->design().kind == ControlKind::Label) {
            const auto dc = reinterpret_cast<HDC>(wParam);
            const ControlLook look = control->look();
            SetTextColor(dc, toColourRef(look.text));
            SetBkColor(dc, toColourRef(look.face));
            return reinterpret_cast<LRESULT>(m_gdi.brush(look.face));
        }
        break;
    case WM_ERASEBKGND: return 1; // WM_PAINT covers the whole client area
    case WM_PAINT: m_canvas.paint(handle(), m_gdi); return 0;
    // Returns without the default handling, which would move the focus to the form's window and
    // away from the control that m_focus looks after.
    case WM_ACTIVATE:
        if (HIWORD(wParam) == 0) // not minimised
            m_focus.activate(handle(), LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_NEXTDLGCTL: m_focus.nextControl(handle(), wParam, lParam); return 0;
    // The default handling would destroy the window at once; here pressCloseBox decides what
    // closing means.
    case WM_CLOSE: pressCloseBox(); return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETHIGHCONTRAST)
            followContrastSetting();
        break;
    case WM_SYSCOLORCHANGE: InvalidateRect(handle(), nullptr, TRUE); break;
    // Only the position is taken from the suggested rectangle. The size is worked out again from
    // the design, after layout has set the new resolution in m_gdi.
    case WM_DPICHANGED: {
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        const POINT topLeft{suggested.left, suggested.top};
        layout(HIWORD(wParam));
        resizeWindow(m_gdi.dpi(), &topLeft);
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(handle(), message, wParam, lParam);
}

} // namespace vantrel::win32
