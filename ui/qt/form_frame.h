#pragma once

#include "ui/forms/form_design.h"

#include <QWidget>

#include <functional>

namespace vantrel::qt {

// A window's top-level widget: its frame as designed, around a body that holds
// the menu bar and the client area. Where the compositor would draw a title bar
// with a maximise button the design does not have (Wayland), the window draws
// its own title bar instead, and a maximise or full-screen request from the
// compositor leaves the body at its size and goes back to the normal state.
class FormFrame final : public QWidget {
public:
    // closeBox says whether the close box may close the window.
    FormFrame(const FormDesign& design, std::function<bool()> closeBox);

    QWidget* body() const { return m_body; }
    bool isToolWindow() const { return m_toolWindow; }
    static bool drawsOwnTitleBar();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::function<bool()> m_closeBox;
    bool m_toolWindow;
    QWidget* m_body;
};

} // namespace vantrel::qt
