#pragma once

#include "ui/forms/form_window.h"
#include "ui/qt/announcer.h"
#include "ui/qt/form_canvas.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/window_place.h"


#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QTimer;
class QWidget;

namespace vantrel::qt {

// One window built from its design: a top-level widget with its menu bar, its
// client area and a widget for every control. The window is held, not
// inherited from, so that what Qt does to its widgets stays Qt's own.
// Where a window's events go when their handler fails: what failed, and why.
using FailureSink = std::function<void(std::string what, std::exception_ptr error)>;

class QtForm final : public FormWindow, private ControlMaker {
public:
    // A tool window stands over `owner`, the program's main window.
    QtForm(const FormDesign& design, FormEvents& events, Program& program, FailureSink onFailure,
           const QtForm* owner);
    ~QtForm();

    void print(std::string_view text) override;
    void setCaption(std::string_view caption) override;

    QWidget* topLevel() const { return m_window.get(); }
    FormCanvas* canvas() const { return m_canvas; }
    QWidget* widget(ControlId id, std::int16_t index = NotInArray) const;
    QAction* action(ControlId id) const;

    // What the close box does: true when it only hides the window.
    bool closeBox();
    // In `delay`, the handlers get a click on `id`; a second request for the id replaces the first.
    void clickAfter(int milliseconds, ControlId id);

private:
    struct MenuItem {
        ControlId id;
        QAction* action;
    };

    void showWindow(bool visible) override;
    CommandButton& makeButton(const ControlDesign& design) override;
    Label& makeLabel(const ControlDesign& design) override;
    Image& makeImage(const ControlDesign& design) override;
    void makeLine(const ControlDesign& design) override;
    void buildMenu();
    void bindKeys();
    void setTabOrder();
    // Runs one event's handler: a screen reader hears what it changed, and
    // what escapes it ends the program.
    void deliver(ControlId id, std::int16_t index);

    Program& m_program;
    FailureSink m_onFailure;
    const QtForm* m_owner;
    std::unique_ptr<QWidget> m_window;
    WindowPlace m_place;
    FormCanvas* m_canvas = nullptr;
    std::unique_ptr<Announcer> m_announcer;
    QWidget* m_firstTabStop = nullptr;
    std::vector<std::unique_ptr<QtControl>> m_controls; // at their records' places in the design
    std::vector<MenuItem> m_menu;
    std::vector<std::pair<ControlId, QTimer*>> m_timers;
    bool m_shownBefore = false;
};

} // namespace vantrel::qt
