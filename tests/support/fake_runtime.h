#pragma once

// A form run time for tests: controls that remember their state and write every
// operation done on them to one shared log, in the order it happened.

#include "ui/forms/form_runtime.h"
#include "ui/forms/form_window.h"
#include "ui/forms/program_session.h"

#include <array>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vantrel::testing {

using Log = std::vector<std::string>;

std::string hex(Colour colour);

class FakeButton final : public CommandButton {
public:
    FakeButton(std::string name, Log& log, const ControlDesign* design = nullptr);
    void setCaption(std::string_view text) override;
    void setBackColour(Colour colour) override;
    void setEnabled(bool value) override;

    std::string caption;
    Colour backColour = ButtonFace;
    bool enabled = true;

private:
    std::string m_name;
    Log& m_log;
};

class FakeLabel final : public Label {
public:
    FakeLabel(std::string name, Log& log, const ControlDesign* design = nullptr);
    void setCaption(std::string_view text) override;
    void setVisible(bool value) override;

    std::string caption;
    bool visible = true;

private:
    std::string m_name;
    Log& m_log;
};

// A store of choices in memory, which can be told to fail as real ones do.
class FakeChoiceStore final : public ChoiceStore {
public:
    StoredChoices read() override;
    std::optional<std::string> keep(std::string_view name, std::string_view text) override;

    std::vector<StoredChoice> choices;
    std::string readFault;                // when set, read() fails with it
    std::optional<std::string> keepFault; // when set, keep() fails with it and keeps nothing
    int kept = 0;                         // how many choices were kept
};

class FakeImage final : public Image {
public:
    FakeImage(std::string name, Log& log, const ControlDesign* design = nullptr);
    void setVisible(bool value) override;

    bool visible = false;

private:
    std::string m_name;
    Log& m_log;
};

class FakeRuntime;

class FakeWindow final : public FormWindow, private ControlMaker {
public:
    FakeWindow(const FormDesign& design, FormEvents& events, FakeRuntime& runtime);

    void print(std::string_view text) override;
    void setCaption(std::string_view text) override;

    FakeButton& fakeButton(ControlId id, std::int16_t index = NotInArray) const;
    FakeLabel& fakeLabel(ControlId id) const;
    FakeImage& fakeImage(ControlId id) const;

    // Delivers a click as a run time does, through the form library: a disabled
    // button gets none. Returns whether the handler ran.
    bool click(ControlId id, std::int16_t index = NotInArray);
    bool clickMenu(ControlId id);
    // A chord as the run time reports it; false for one the window's key table does not hold.
    using FormWindow::pressKey;
    bool pressKey(Shortcut shortcut);
    // The player moves the keyboard focus to a control, as a click or Tab would.
    void focusOn(ControlId id, std::int16_t index = NotInArray);
    // The name of the control with the keyboard focus, "Form1" for the window itself, "" for none.
    std::string focused() const;

    bool visible = false;
    std::vector<std::string> printed;
    std::vector<std::string> announced; // what a screen reader was told, an event a line
    std::vector<std::string> made;      // the controls in the order the form library had them made
    std::string caption;                // the design's until set
    ScreenPoint place;                  // of the client area on the fake's screen
    std::optional<std::size_t> focus;   // the design record of the control with the focus
    bool windowFocused = false;
    std::vector<std::optional<ControlLook>> looks; // by design record, once shown in a look
    std::optional<ControlLook> windowLook;
    std::vector<std::pair<ControlId, MenuItemState>> menuShown; // every menu item state shown, in order

    // The state the menu shows now for an item (as designed until the window shows another).
    MenuItemState menuItemShown(ControlId id) const;

private:
    void showWindow(bool value) override;
    bool windowShown() const override { return visible; }
    void speak(std::string_view sentence) override;
    ScreenRect workArea() const override;
    ScreenRect clientRect() override;
    FrameMargins frameMargins() override;
    void moveClientTo(ScreenPoint at) override;
    bool hasFocus(std::size_t record) const override { return focus == record; }
    void setFocus(std::optional<std::size_t> record) override;
    void showLook(std::size_t record, const ControlLook& look) override;
    void showWindowLook(const ControlLook& look) override { windowLook = look; }
    void showMenuItem(const MenuDesign& item, const MenuItemState& state) override
    {
        menuShown.emplace_back(item.id, state);
    }
    CommandButton& makeButton(const ControlDesign& control) override;
    Label& makeLabel(const ControlDesign& control) override;
    Image& makeImage(const ControlDesign& control) override;
    void makeLine(const ControlDesign& control) override;
    // Where a control made now stands in the design; it is noted in `made`.
    std::size_t noteMade(const ControlDesign& control);

    FakeRuntime& m_runtime;
    std::deque<FakeButton> m_buttons;
    std::deque<FakeLabel> m_labels;
    std::deque<FakeImage> m_images;
    std::vector<std::variant<std::monostate, FakeButton*, FakeLabel*, FakeImage*>> m_records; // by design record
};

class FakeRuntime final : public FormRuntime, private ProgramStop {
public:
    FakeRuntime() = default;
    // The fake's screen, and the frame a window manager would draw round each window.
    static constexpr ScreenRect Screen{0, 0, 1024, 768};
    static constexpr FrameMargins Frame{4, 24, 4, 4};
    ~FakeRuntime() = default;
    FakeRuntime(const FakeRuntime&) = delete;
    FakeRuntime& operator=(const FakeRuntime&) = delete;

    FormWindow& createForm(const FormDesign& design, FormEvents& events) override;
    Program& program() override { return session; }
    ChoiceStore& choiceStore() override { return store; }
    FakeChoiceStore store;

    ProgramSession session{*this};
    void after(std::chrono::milliseconds delay, FormWindow& window, ControlId id) override;

    // The clicks asked for later, as the event loop would deliver them once
    // due: the soonest first. Returns how many were delivered.
    int runTimers();

    struct Timer {
        std::chrono::milliseconds delay;
        FormWindow* window;
        ControlId id;
    };
    std::vector<Timer> timers;
    // The windows in the order they were made.
    std::vector<std::unique_ptr<FakeWindow>> windows;
    bool ended = false;
    std::string failure; // what the player was told when a handler failed
    Log log;

private:
    void stopRunning() override;
    void stopFailing(std::string_view message) override;
};

} // namespace vantrel::testing
