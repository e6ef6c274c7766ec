#pragma once

#include "ui/forms/form_design.h"
#include "ui/qt/wayland_compositor.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace vantrel::qt {

// A window's top-level widget: its frame as designed, around a body that holds
// the menu bar and the client area. The window has a fixed size, and says so to
// the window manager or compositor, which may offer neither resize nor maximise.
// Where the compositor draws no frames (Wayland without server-side
// decorations), the window draws a title bar of its own; there a maximised or
// full-screen state the compositor insists on is taken as it comes, the title
// bar and body staying at their size inside it.
class FormFrame final : public QWidget {
public:
    // closeBox says whether the close box may close the window.
    FormFrame(const FormDesign& design, std::function<bool()> closeBox);
    FormFrame(const FormFrame&) = delete;
    FormFrame& operator=(const FormFrame&) = delete;
    ~FormFrame() override;

    QWidget* body() const { return m_body; }
    bool isToolWindow() const { return m_toolWindow; }
    static bool drawsOwnTitleBar();

    // Asks the window manager (X11) for the frame it will draw around this
    // window, which it tells on the window (x11::watchFrameExtents); the
    // window is created for it, with its hints.
    void askForFrameExtents();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setWindowManagerHints();

    std::function<bool()> m_closeBox;
    bool m_toolWindow;
    bool m_minimiseButton;
    bool m_askedForNormal = false;  // since the compositor last left the window in its normal state
    bool m_askingForNormal = false; // while the window asks for it
    QWidget* m_body;
    std::unique_ptr<wayland::SurfaceTeller> m_surfaceTeller; // on Wayland
};

} // namespace vantrel::qt
