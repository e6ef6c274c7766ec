#pragma once

// The controls of a window as child windows: graphical command buttons drawn
// by the run time, labels as static controls, pictures and lines drawn on
// static controls of their own.

#include "ui/forms/contrast.h"
#include "ui/forms/controls.h"
#include "ui/forms/form_design.h"
#include "ui/win32/paint_context.h"
#include "ui/win32/win32_api.h"

#include <optional>
#include <vector>

namespace vantrel::win32 {

class Win32Control {
public:
    explicit Win32Control(const ControlDesign& design) : m_design(design) {}
    virtual ~Win32Control() = default;
    Win32Control(const Win32Control&) = delete;
    Win32Control& operator=(const Win32Control&) = delete;

    // Makes the child window, with the id of its design record.
    void create(HWND parent, HINSTANCE instance);

    const ControlDesign& design() const { return m_design; }
    HWND handle() const { return m_window; }

    // The window's look for the control (ui/forms/contrast.h); its design's until one is shown.
    void setLook(const ControlLook& look);
    ControlLook look() const { return m_look.value_or(ControlLook{m_design.backColour, m_design.foreColour}); }

    // Draws an owner-drawn control.
    virtual void draw(const PaintContext& paint);

    // The parts of the control that controls later in the design lie on, in
    // its own coordinates: they are theirs to paint, as if they lay above it,
    // so that a shared edge looks the same whichever was painted last.
    const std::vector<RECT>& coveredParts() const { return m_covered; }
    void setCoveredParts(std::vector<RECT> parts) { m_covered = std::move(parts); }

protected:
    virtual const wchar_t* windowClass() const = 0;
    virtual DWORD style() const = 0;

private:
    const ControlDesign& m_design;
    // Serves the control's accessible object before the window class sees the message.
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr; // a child of the form's window, destroyed with it
    WNDPROC m_classProc = nullptr;
    std::vector<RECT> m_covered;
    std::optional<ControlLook> m_look;
};

// A command button in graphical style: its face is painted in its BackColor,
// with a raised edge, a focus mark and a caption that stays readable when the
// button is disabled.
class Win32Button final : public Win32Control, public CommandButton {
public:
    explicit Win32Button(const ControlDesign& design) : Win32Control(design), m_backColour(design.backColour) {}

    void setCaption(std::string_view text) override;
    void setBackColour(Colour colour) override;
    void setEnabled(bool enabled) override;

    Colour backColour() const { return m_backColour; }
    void draw(const PaintContext& paint) override;

protected:
    const wchar_t* windowClass() const override { return L"BUTTON"; }
    DWORD style() const override;

private:
    Colour m_backColour;
};

// A label: a static control; its window paints it in the colours of its design.
class Win32Label final : public Win32Control, public Label {
public:
    using Win32Control::Win32Control;
    void setCaption(std::string_view text) override;
    void setVisible(bool visible) override;

protected:
    const wchar_t* windowClass() const override { return L"STATIC"; }
    DWORD style() const override;
};

class Win32Image final : public Win32Control, public Image {
public:
    using Win32Control::Win32Control;
    void setVisible(bool visible) override;
    void draw(const PaintContext& paint) override;

protected:
    const wchar_t* windowClass() const override { return L"STATIC"; }
    DWORD style() const override;
};

class Win32Line final : public Win32Control {
public:
    using Win32Control::Win32Control;
    void draw(const PaintContext& paint) override;

protected:
    const wchar_t* windowClass() const override { return L"STATIC"; }
    DWORD style() const override;
};

} // namespace vantrel::win32
