#pragma once

#include "ui/forms/form_window.h"
#include "ui/forms/menu_tree.h"
#include "ui/qt/announcer.h"
#include "ui/qt/form_canvas.h"
#include "ui/qt/form_frame.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/x11_window.h"

#include <QMargins>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QTimer;
class QWidget;

namespace vantrel::qt {

// One window built from its design: a top-level widget with its menu bar, its
// client area and a widget for every control. The window is held, not
// inherited from, so that what Qt does to its widgets stays Qt's own.
class QtForm final : public FormWindow, private ControlMaker {
public:
    // A tool window stands over `owner`, the program's main window.
    QtForm(const FormDesign& design, FormEvents& events, ProgramSession& session, const QtForm* owner);
    ~QtForm();
    QtForm(const QtForm&) = delete;
    QtForm& operator=(const QtForm&) = delete;

    void print(std::string_view text) override;
    void setCaption(std::string_view caption) override;

    QWidget* topLevel() const { return m_window.get(); }
    FormCanvas* canvas() const { return m_canvas; }
    QWidget* widget(ControlId id, std::int16_t index = NotInArray) const;
    QAction* action(ControlId id) const;

    // In `delay`, the handlers get a click on `id`; a second request for the id replaces the first.
    void clickAfter(int milliseconds, ControlId id);

private:
    struct ShownItem {
        ControlId id;
        QAction* action;
    };

    void showWindow(bool visible) override;
    bool windowShown() const override;
    void speak(std::string_view sentence) override;
    ScreenRect workArea() const override;
    ScreenRect clientRect() override;
    FrameMargins frameMargins() override;
    void moveClientTo(ScreenPoint place) override;
    bool hasFocus(std::size_t record) const override;
    void setFocus(std::optional<std::size_t> record) override;
    void showLook(std::size_t record, const ControlLook& look) override;
    void showWindowLook(const ControlLook& look) override;
    void showMenuItem(const MenuDesign& item, const MenuItemState& state) override;
    CommandButton& makeButton(const ControlDesign& design) override;
    Label& makeLabel(const ControlDesign& design) override;
    Image& makeImage(const ControlDesign& design) override;
    void makeLine(const ControlDesign& design) override;
    // Holds a control at its record's place in the design.
    template <typename Control>
    Control& holdAtRecord(const ControlDesign& record, std::unique_ptr<Control> control);
    void buildMenu();
    void addMenuItems(QMenu& menu, const std::vector<MenuEntry>& entries);
    void bindKeys();
    void setTabOrder();
    // What the window needs before it is first placed or shown: its size, and
    // the window it stands over.
    void prepareFirstShow();

    const QtForm* m_owner;
    std::unique_ptr<FormFrame> m_window;
    // The frame the window was centred by; X11 managers may tell the real one only once the window is mapped.
    std::optional<QMargins> m_frame;
    std::unique_ptr<x11::FrameExtentsWatch> m_frameWatch;
    FormCanvas* m_canvas = nullptr;
    std::unique_ptr<Announcer> m_announcer;
    QWidget* m_firstTabStop = nullptr;
    std::vector<std::unique_ptr<QtControl>> m_controls; // at their records' places in the design
    std::vector<ShownItem> m_menu;
    std::vector<std::pair<ControlId, QTimer*>> m_timers;
    bool m_prepared = false;
};

} // namespace vantrel::qt
