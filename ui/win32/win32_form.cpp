#include "ui/win32/win32_form.h"

#include "ui/win32/control_ids.h"
#include "ui/win32/units.h"
#include "ui/win32/win32_runtime.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <stdexcept>
#include <string>

namespace vantrel::win32 {

namespace {

bool isToolWindow(const FormDesign& design)
{
    return design.borderStyle == BorderStyle::FixedToolWindow;
}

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

bool sameFont(const FontDesign& a, const FontDesign& b)
{
    return a.face == b.face && a.centiPoints == b.centiPoints && a.bold == b.bold;
}

std::unique_ptr<Win32Control> makeControl(const ControlDesign& design)
{
    switch (design.kind) {
    case ControlKind::CommandButton: return std::make_unique<Win32Button>(design);
    case ControlKind::Label: return std::make_unique<Win32Label>(design);
    case ControlKind::Image: return std::make_unique<Win32Image>(design);
    case ControlKind::Line: return std::make_unique<Win32Line>(design);
    }
    throw std::logic_error("a control of an unknown kind");
}

} // namespace

Win32Form::Win32Form(const FormDesign& design, FormEvents& events, Win32Runtime& runtime)
    : m_design(design), m_events(events), m_runtime(runtime), m_dpi(static_cast<int>(GetDpiForSystem()))
{
    OwnedMenu menu = design.menu.empty() ? OwnedMenu{} : buildMenu();
    const std::wstring caption = toWide(design.caption);
    // The window procedure takes ownership of the window when it is made.
    const HWND created = CreateWindowExW(extendedStyle(design), FormClassName, caption.c_str(), windowStyle(design),
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                         menu.get(), runtime.instance(), this);
    if (!created)
        throw std::runtime_error("could not make the window " + std::string(design.name));
    static_cast<void>(menu.release()); // the window destroys its menu

    createControls();
    const int dpi = static_cast<int>(GetDpiForWindow(handle()));
    layout(dpi != 0 ? dpi : m_dpi);
    resizeWindow(m_dpi, nullptr);
}

Win32Form::~Win32Form()
{
    // The window first, while the fonts and brushes its controls use are alive.
    m_window.reset();
}

OwnedMenu Win32Form::buildMenu()
{
    OwnedMenu bar(CreateMenu());
    HMENU current = nullptr;
    std::vector<ACCEL> accelerators;
    for (const MenuDesign& item : m_design.menu) {
        std::wstring caption = toWide(item.caption);
        const int command = controlId(item.id);
        if (item.shortcut == Shortcut::CtrlN) {
            caption += L"\tCtrl+N";
            accelerators.push_back({static_cast<BYTE>(FVIRTKEY | FCONTROL), 'N', static_cast<WORD>(command)});
        }
        if (item.level == 0 || current == nullptr) {
            current = CreatePopupMenu();
            AppendMenuW(bar.get(), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(current), caption.c_str());
        } else {
            AppendMenuW(current, MF_STRING, static_cast<UINT_PTR>(command), caption.c_str());
        }
    }
    if (!accelerators.empty())
        m_accelerators.reset(CreateAcceleratorTableW(accelerators.data(), static_cast<int>(accelerators.size())));
    return bar;
}

void Win32Form::createControls()
{
    for (const ControlDesign& design : m_design.controls)
        m_controls.push_back(makeControl(design));

    // Tab and the arrow keys go through the controls in the order their
    // windows were made: the designed tab order, then those that take no focus.
    std::vector<std::size_t> order(m_controls.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto tabKey = [this](std::size_t i) {
        const int tabIndex = m_controls[i]->design().tabIndex;
        return tabIndex < 0 ? INT_MAX : tabIndex;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return tabKey(a) < tabKey(b); });
    for (const std::size_t i : order) {
        m_controls[i]->create(handle(), m_runtime.instance());
        if (!m_controls[i]->handle())
            throw std::runtime_error("could not make the control " + std::string(m_controls[i]->design().name));
    }
}

void Win32Form::layout(int dpi)
{
    m_dpi = dpi;
    // The new fonts go to the controls before the old ones are deleted.
    const auto oldFonts = std::move(m_fonts);
    m_fonts.clear();
    for (const auto& control : m_controls) {
        const ControlDesign& design = control->design();
        const RECT r = pixelRect(design, dpi);
        SetWindowPos(control->handle(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (design.kind == ControlKind::CommandButton || design.kind == ControlKind::Label)
            SendMessageW(control->handle(), WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(design.font)), TRUE);
    }
    loadIcons(dpi);
    if (m_backing) {
        createBacking();
        drawPrinted(0);
    }
    InvalidateRect(handle(), nullptr, TRUE);
}

void Win32Form::loadIcons(int dpi)
{
    if (m_design.icon != Picture::Smiley)
        return;
    const auto load = [&](int widthMetric, int heightMetric) {
        return OwnedIcon(static_cast<HICON>(LoadImageW(
            m_runtime.instance(), MAKEINTRESOURCEW(ProgramIconResource), IMAGE_ICON,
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

void Win32Form::resizeWindow(int dpi, const POINT* topLeft)
{
    const int clientWidth = pixels(m_design.clientWidth, dpi);
    const int clientHeight = pixels(m_design.clientHeight, dpi);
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
    const int missingWidth = clientWidth - client.right;
    const int missingHeight = clientHeight - client.bottom;
    if (missingWidth != 0 || missingHeight != 0)
        SetWindowPos(handle(), nullptr, 0, 0, width + missingWidth, height + missingHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::centreOnScreen()
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    RECT frame{};
    GetWindowRect(handle(), &frame);
    const int x = area.left + (area.right - area.left - (frame.right - frame.left)) / 2;
    const int y = area.top + (area.bottom - area.top - (frame.bottom - frame.top)) / 2;
    SetWindowPos(handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::setVisible(bool visible)
{
    if (!visible) {
        ShowWindow(handle(), SW_HIDE);
        return;
    }
    if (!m_shownBefore) {
        m_shownBefore = true;
        if (m_design.centreOnScreen)
            centreOnScreen();
    }
    const bool wasVisible = IsWindowVisible(handle()) != FALSE;
    ShowWindow(handle(), SW_SHOW);
    if (wasVisible)
        SetForegroundWindow(handle());
    UpdateWindow(handle());
}

void Win32Form::print(std::string_view text)
{
    m_printed.push_back(toWide(text));
    if (m_printed.back().empty())
        return;
    if (!m_backing)
        createBacking();
    drawPrinted(m_printed.size() - 1);
}

void Win32Form::createBacking()
{
    const int width = pixels(m_design.clientWidth, m_dpi);
    const int height = pixels(m_design.clientHeight, m_dpi);
    const HDC screen = GetDC(handle());
    m_backing.reset(CreateCompatibleBitmap(screen, width, height));
    ReleaseDC(handle(), screen);

    const OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
    const SelectedObject selected(dc.get(), m_backing.get());
    const RECT all{0, 0, width, height};
    FillRect(dc.get(), &all, brushOf(m_design.backColor));
}

// Draws the printed lines from `first` on into the backing, one under another
// at the height of the window's font.
void Win32Form::drawPrinted(std::size_t first)
{
    const OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
    const SelectedObject bitmap(dc.get(), m_backing.get());
    const SelectedObject font(dc.get(), fontOf(m_design.font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextColor(dc.get(), toColorRef(m_design.foreColor));
    for (std::size_t i = first; i < m_printed.size(); ++i) {
        const std::wstring& line = m_printed[i];
        TextOutW(dc.get(), 0, static_cast<int>(i) * metrics.tmHeight, line.c_str(), static_cast<int>(line.size()));
    }
    InvalidateRect(handle(), nullptr, FALSE);
}

void Win32Form::paint()
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(handle(), &ps);
    if (m_backing) {
        const OwnedMemoryDc source(CreateCompatibleDC(dc));
        const SelectedObject selected(source.get(), m_backing.get());
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, source.get(), ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    } else {
        FillRect(dc, &ps.rcPaint, brushOf(m_design.backColor));
    }
    EndPaint(handle(), &ps);
}

HBRUSH Win32Form::brushOf(Colour colour)
{
    if (colour.isSystem())
        return GetSysColorBrush(colour.systemIndex());
    const auto found =
        std::find_if(m_brushes.begin(), m_brushes.end(), [&](const auto& brush) { return brush.first == colour; });
    if (found != m_brushes.end())
        return found->second.get();
    return m_brushes.emplace_back(colour, OwnedBrush(CreateSolidBrush(toColorRef(colour)))).second.get();
}

HFONT Win32Form::fontOf(const FontDesign& font)
{
    const auto found =
        std::find_if(m_fonts.begin(), m_fonts.end(), [&](const auto& made) { return sameFont(made.first, font); });
    if (found != m_fonts.end())
        return found->second.get();
    return m_fonts.emplace_back(font, createFont(font, m_dpi)).second.get();
}

HICON Win32Form::smiley() const
{
    return m_runtime.smiley();
}

HBITMAP Win32Form::photograph() const
{
    return m_runtime.photograph();
}

void Win32Form::command(int id, int code, HWND from)
{
    if (m_runtime.ended())
        return;
    const std::optional<DesignRecord> record = designRecordOf(id);
    if (!record)
        return;
    if (from != nullptr) {
        // A graphical button reports a quick second click as a double click.
        if (code != BN_CLICKED && code != BN_DOUBLECLICKED)
            return;
        const Win32Control* control = controlOf(from);
        // A disabled button takes no clicks, whoever sends them.
        if (!control || control->design().kind != ControlKind::CommandButton || !IsWindowEnabled(from))
            return;
    } else {
        const bool isMenuCommand = record->index == NotInArray &&
                                   std::any_of(m_design.menu.begin(), m_design.menu.end(), [&](const MenuDesign& item) {
                                       return item.id == record->id && item.level > 0;
                                   });
        if (!isMenuCommand)
            return;
    }
    m_events.click(record->id, record->index);
}

void Win32Form::activate(bool active)
{
    if (!active) {
        const HWND focus = GetFocus();
        if (focus && IsChild(handle(), focus))
            m_lastFocus = focus;
        return;
    }
    HWND target = m_lastFocus;
    if (!target || !IsWindow(target) || !IsWindowEnabled(target) || !IsWindowVisible(target))
        target = GetNextDlgTabItem(handle(), nullptr, FALSE);
    SetFocus(target ? target : handle());
}

// What a dialog does with Tab and the arrow keys, which IsDialogMessage asks
// of any window it serves.
void Win32Form::moveFocus(HWND target, bool fromArrowKey)
{
    if (!target || !IsChild(handle(), target))
        return;
    // The arrow keys walk the whole window; only the controls that Tab stops at take the focus.
    if (fromArrowKey && (GetWindowLongPtrW(target, GWL_STYLE) & WS_TABSTOP) == 0)
        return;
    SetFocus(target);
}

Win32Control* Win32Form::controlOf(HWND window) const
{
    const auto found = std::find_if(m_controls.begin(), m_controls.end(),
                                    [&](const auto& control) { return control->handle() == window; });
    return found == m_controls.end() ? nullptr : found->get();
}

Win32Control& Win32Form::control(ControlId id, std::int16_t index) const
{
    return *m_controls[recordOf(m_design, id, index)];
}

CommandButton& Win32Form::button(ControlId id, std::int16_t index)
{
    auto* button = dynamic_cast<Win32Button*>(&control(id, index));
    if (!button)
        throw std::logic_error("the control is not a command button");
    return *button;
}

Label& Win32Form::label(ControlId id)
{
    auto* label = dynamic_cast<Win32Label*>(&control(id, NotInArray));
    if (!label)
        throw std::logic_error("the control is not a label");
    return *label;
}

Image& Win32Form::image(ControlId id)
{
    auto* image = dynamic_cast<Win32Image*>(&control(id, NotInArray));
    if (!image)
        throw std::logic_error("the control is not an image");
    return *image;
}

LRESULT CALLBACK Win32Form::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Win32Form*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        form->m_window.reset(window);
    }
    auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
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
        form->m_runtime.fail(std::current_exception());
        return 0;
    }
}

LRESULT Win32Form::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_DRAWITEM:
        if (auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) {
            if (Win32Control* control = controlOf(item->hwndItem)) {
                control->draw(*item, *this);
                return TRUE;
            }
        }
        break;
    case WM_CTLCOLORSTATIC:
        if (const Win32Control* control = controlOf(reinterpret_cast<HWND>(lParam));
            control && control->design().kind == ControlKind::Label) {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, toColorRef(control->design().foreColor));
            SetBkColor(dc, toColorRef(control->design().backColor));
            return reinterpret_cast<LRESULT>(brushOf(control->design().backColor));
        }
        break;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers the whole client area
    case WM_PAINT:
        paint();
        return 0;
    case WM_ACTIVATE:
        if (HIWORD(wParam) == 0) // not minimised
            activate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_NEXTDLGCTL:
        moveFocus(LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                      : GetNextDlgTabItem(handle(), GetFocus(), wParam != 0 ? TRUE : FALSE),
                  LOWORD(lParam) != 0);
        return 0;
    case WM_CLOSE:
        if (m_design.closeBoxHides)
            setVisible(false);
        else
            m_runtime.end();
        return 0;
    case WM_DPICHANGED: {
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        const POINT topLeft{suggested.left, suggested.top};
        layout(HIWORD(wParam));
        resizeWindow(m_dpi, &topLeft);
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(handle(), message, wParam, lParam);
}

} // namespace vantrel::win32
