/*
 * Gives tests a run time without a screen: the runtime makes windows, and each window makes its
 * controls from a form design. Control setters store the new state, then append a line to the
 * runtime's one log, so a test can check either the result or the order of operations. Clicks,
 * menu commands, keys and timers are handed to the form library's window, which reaches the
 * handlers. Stopping only sets a flag, so the test itself carries on.
 */
#include "tests/support/fake_runtime.h"

#include "ui/forms/pixels.h"

#include <algorithm>
#include <stdexcept>

namespace vantrel::testing {

namespace {

std::string flag(bool value)
{
    return value ? "True" : "False";
}

// A control in an array gets its index in brackets: name "Cell" with index 4 gives "Cell(4)", and
// with NotInArray plain "Cell". Log lines and `made` both use this form.
std::string controlName(const ControlDesign& design)
{
    std::string name(design.name);
    if (design.index != NotInArray)
        name += "(" + std::to_string(design.index) + ")";
    return name;
}

} // namespace

// Pads to eight hexadecimal digits, so 255 becomes "&H000000FF"; the ten characters and the ending
// null fit the buffer.
std::string hex(Colour colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "&H%08X", static_cast<unsigned>(colour.value()));
    return text;
}

FakeButton::FakeButton(std::string name, Log& log, const ControlDesign* design) : m_name(std::move(name)), m_log(log)
{
    // The designed state is assigned directly, not through the setters, so making a control logs
    // no changes. Without a design the defaults in the class stay.
    if (design) {
        caption = design->caption;
        backColour = design->backColour;
    }
}

void FakeButton::setCaption(std::string_view text)
{
    caption = text;
    m_log.push_back(m_name + ".Caption=" + caption);
}

void FakeButton::setBackColour(Colour colour)
{
    backColour = colour;
    m_log.push_back(m_name + ".BackColor=" + hex(colour));
}

void FakeButton::setEnabled(bool value)
{
    enabled = value;
    m_log.push_back(m_name + ".Enabled=" + flag(value));
}

FakeLabel::FakeLabel(std::string name, Log& log, const ControlDesign* design) : m_name(std::move(name)), m_log(log)
{
    if (design) {
        caption = design->caption;
        visible = design->visible;
    }
}

void FakeLabel::setCaption(std::string_view text)
{
    caption = text;
    m_log.push_back(m_name + ".Caption=" + caption);
}

void FakeLabel::setVisible(bool value)
{
    visible = value;
    m_log.push_back(m_name + ".Visible=" + flag(value));
}

StoredChoices FakeChoiceStore::read()
{
    // A read fault hides the stored choices: the caller gets an empty list with the fault.
    if (!readFault.empty())
        return {{}, readFault};
    return {choices, {}};
}

std::optional<std::string> FakeChoiceStore::keep(std::string_view name, std::string_view text)
{
    // Tested before anything changes, so a failed keep leaves both the choices and the count as
    // they were.
    if (keepFault)
        return keepFault;
    ++kept;
    const auto found =
        std::find_if(choices.begin(), choices.end(), [&](const StoredChoice& choice) { return choice.name == name; });
    // A name is stored once. Keeping the same name twice leaves one entry, in its first place with
    // the later text, while `kept` goes up by two.
    if (found != choices.end())
        found->text = std::string(text);
    else
        choices.push_back({std::string(name), std::string(text)});
    return std::nullopt;
}

MenuItemState FakeWindow::menuItemShown(ControlId id) const
{
    MenuItemState state;
    // Runs through to the end without stopping at a match, because the last state shown for an
    // item is the current one.
    for (const auto& [shown, itemState] : menuShown)
        if (shown == id)
            state = itemState;
    return state;
}

FakeImage::FakeImage(std::string name, Log& log, const ControlDesign* design) : m_name(std::move(name)), m_log(log)
{
    // Without a design an image starts hidden, unlike a label, which starts visible.
    visible = design ? design->visible : false;
}

void FakeImage::setVisible(bool value)
{
    visible = value;
    m_log.push_back(m_name + ".Visible=" + flag(value));
}

FakeWindow::FakeWindow(const FormDesign& design, FormEvents& events, FakeRuntime& runtime)
    : FormWindow(design, events, runtime.session), caption(design.caption), m_runtime(runtime),
      m_records(design.controls.size())
{
    // Comes after `m_records` has its full size, since the make functions called from here write
    // into it by design record.
    buildControls(*this);
}

CommandButton& FakeWindow::makeButton(const ControlDesign& control)
{
    // A deque does not move its elements when it grows at the end, so the reference returned and
    // the pointer in `m_records` stay valid as more buttons are made.
    FakeButton& button = m_buttons.emplace_back(controlName(control), m_runtime.log, &control);
    m_records.at(noteMade(control)) = &button;
    return button;
}

Label& FakeWindow::makeLabel(const ControlDesign& control)
{
    FakeLabel& label = m_labels.emplace_back(controlName(control), m_runtime.log, &control);
    m_records.at(noteMade(control)) = &label;
    return label;
}

Image& FakeWindow::makeImage(const ControlDesign& control)
{
    FakeImage& image = m_images.emplace_back(controlName(control), m_runtime.log, &control);
    m_records.at(noteMade(control)) = &image;
    return image;
}

void FakeWindow::makeLine(const ControlDesign& control)
{
    // A line has no fake object; it is listed in `made` and its record stays empty.
    static_cast<void>(noteMade(control));
}

std::size_t FakeWindow::noteMade(const ControlDesign& control)
{
    made.push_back(controlName(control));
    // The record number is the distance from the first control, so `control` must be the design's
    // own element, not a copy: the third element gives 2.
    return static_cast<std::size_t>(&control - design().controls.data());
}

namespace {

// The form library checks the record and its kind first; the fake then gives its own control of that record.
template <typename Fake, typename Records>
Fake& fakeOf(const Records& records, const FormDesign& design, ControlId id, std::int16_t index)
{
    return *std::get<Fake*>(records.at(vantrel::recordOf(design, id, index)));
}

} // namespace

FakeButton& FakeWindow::fakeButton(ControlId id, std::int16_t index) const
{
    static_cast<void>(button(id, index));
    return fakeOf<FakeButton>(m_records, design(), id, index);
}

FakeLabel& FakeWindow::fakeLabel(ControlId id) const
{
    static_cast<void>(label(id));
    return fakeOf<FakeLabel>(m_records, design(), id, NotInArray);
}

FakeImage& FakeWindow::fakeImage(ControlId id) const
{
    static_cast<void>(image(id));
    return fakeOf<FakeImage>(m_records, design(), id, NotInArray);
}

void FakeWindow::showWindow(bool value)
{
    visible = value;
    m_runtime.log.push_back(std::string(design().name) + ".Visible=" + flag(value));
}

void FakeWindow::setCaption(std::string_view text)
{
    caption = text;
    m_runtime.log.push_back(std::string(design().name) + ".Caption=" + caption);
}

void FakeWindow::print(std::string_view text)
{
    printed.emplace_back(text);
    m_runtime.log.push_back(std::string(design().name) + ".Print=" + std::string(text));
}

ScreenRect FakeWindow::workArea() const
{
    return FakeRuntime::Screen;
}

ScreenRect FakeWindow::clientRect()
{
    // The size is the design's, turned into pixels; only the position changes, through
    // moveClientTo.
    return {place.x, place.y, pixelsOf(design().clientWidth), pixelsOf(design().clientHeight)};
}

FrameMargins FakeWindow::frameMargins()
{
    return FakeRuntime::Frame;
}

void FakeWindow::moveClientTo(ScreenPoint at)
{
    place = at;
}

void FakeWindow::showLook(std::size_t record, const ControlLook& look)
{
    // Makes room for every record on the first call; later calls find the size unchanged and keep
    // the looks already shown.
    looks.resize(design().controls.size());
    looks.at(record) = look;
}

void FakeWindow::setFocus(std::optional<std::size_t> record)
{
    // No record means the window itself takes the focus. The state where nothing has it, which
    // focused() reports as "", exists only before the first call.
    focus = record;
    windowFocused = !record;
}

void FakeWindow::focusOn(ControlId id, std::int16_t index)
{
    setFocus(vantrel::recordOf(design(), id, index));
}

std::string FakeWindow::focused() const
{
    if (focus)
        return controlName(design().controls[*focus]);
    return windowFocused ? std::string(design().name) : std::string();
}

void FakeWindow::speak(std::string_view sentence)
{
    announced.emplace_back(sentence);
}

bool FakeWindow::click(ControlId id, std::int16_t index)
{
    return deliverClick(id, index);
}

bool FakeWindow::clickMenu(ControlId id)
{
    const auto found =
        std::find_if(design().menu.begin(), design().menu.end(), [&](const MenuDesign& m) { return m.id == id; });
    // An unknown item throws, so a wrong id in a test is not mistaken for a command that returned
    // false.
    if (found == design().menu.end())
        throw std::out_of_range("no such menu item");
    return deliverMenuCommand(id);
}

bool FakeWindow::pressKey(Shortcut shortcut)
{
    const std::optional<KeyChord> chord = chordOf(shortcut);
    // A shortcut without a chord gives false at once; otherwise the inherited overload, which
    // takes a chord, does the work.
    return chord && pressKey(*chord);
}

FormWindow& FakeRuntime::createForm(const FormDesign& design, FormEvents& events)
{
    log.push_back("create " + std::string(design.name));
    // Windows are held by pointer, so this reference and those kept in timers survive when the
    // vector grows.
    return *windows.emplace_back(std::make_unique<FakeWindow>(design, events, *this));
}

void FakeRuntime::stopRunning()
{
    ended = true;
    log.push_back("End");
}

void FakeRuntime::stopFailing(std::string_view message)
{
    // Adds no "End" to the log, which tells a failure apart from an ordinary stop.
    ended = true;
    failure = message;
}

void FakeRuntime::after(std::chrono::milliseconds delay, FormWindow& window, ControlId id)
{
    // A window has at most one timer for a control: asking for 500 ms and then 200 ms leaves only
    // the 200 ms one.
    std::erase_if(timers, [&](const Timer& timer) { return timer.window == &window && timer.id == id; });
    timers.push_back({delay, &window, id});
}

int FakeRuntime::runTimers()
{
    int delivered = 0;
    // Checks `ended` before each delivery, so a handler that stops the program leaves the
    // remaining timers undelivered in the list.
    while (!timers.empty() && !ended) {
        // Of equal delays min_element picks the first, so those clicks come in the order they were
        // asked for.
        const auto soonest = std::min_element(timers.begin(), timers.end(),
                                              [](const Timer& a, const Timer& b) { return a.delay < b.delay; });
        // Copied and erased before delivery, because the handler may call after(), which changes
        // the vector and would invalidate `soonest`. A click asked for again from its own handler
        // is then a new timer.
        const Timer due = *soonest;
        timers.erase(soonest);
        due.window->deliverDueClick(due.id);
        ++delivered;
    }
    return delivered;
}

} // namespace vantrel::testing
