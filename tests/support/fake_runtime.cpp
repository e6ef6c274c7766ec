#include "tests/support/fake_runtime.h"

#include <algorithm>
#include <stdexcept>

namespace vantrel::testing {

namespace {

std::string flag(bool value)
{
    return value ? "True" : "False";
}

std::string controlName(const ControlDesign& design)
{
    std::string name(design.name);
    if (design.index != NotInArray)
        name += "(" + std::to_string(design.index) + ")";
    return name;
}

} // namespace

std::string hex(Colour colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "&H%08X", static_cast<unsigned>(colour.value()));
    return text;
}

FakeButton::FakeButton(std::string name, Log& log, const ControlDesign* design) : m_name(std::move(name)), m_log(log)
{
    if (design) {
        caption = design->caption;
        backColor = design->backColor;
    }
}

void FakeButton::setCaption(std::string_view text)
{
    caption = text;
    m_log.push_back(m_name + ".Caption=" + caption);
}

void FakeButton::setBackColor(Colour colour)
{
    backColor = colour;
    m_log.push_back(m_name + ".BackColor=" + hex(colour));
}

void FakeButton::setEnabled(bool value)
{
    enabled = value;
    m_log.push_back(m_name + ".Enabled=" + flag(value));
}

FakeLabel::FakeLabel(std::string name, Log& log, const ControlDesign* design) : m_name(std::move(name)), m_log(log)
{
    if (design)
        caption = design->caption;
}

void FakeLabel::setCaption(std::string_view text)
{
    caption = text;
    m_log.push_back(m_name + ".Caption=" + caption);
}

FakeImage::FakeImage(std::string name, Log& log, const ControlDesign* design) : m_name(std::move(name)), m_log(log)
{
    visible = design ? design->visible : false;
}

void FakeImage::setVisible(bool value)
{
    visible = value;
    m_log.push_back(m_name + ".Visible=" + flag(value));
}

FakeWindow::FakeWindow(const FormDesign& design, FormEvents& events, FakeRuntime& runtime)
    : FormWindow(design, events), caption(design.caption), m_runtime(runtime)
{
    buildControls(*this);
}

CommandButton& FakeWindow::makeButton(const ControlDesign& control)
{
    return m_buttons.emplace_back(controlName(control), m_runtime.log, &control);
}

Label& FakeWindow::makeLabel(const ControlDesign& control)
{
    return m_labels.emplace_back(controlName(control), m_runtime.log, &control);
}

Image& FakeWindow::makeImage(const ControlDesign& control)
{
    return m_images.emplace_back(controlName(control), m_runtime.log, &control);
}

// The form library finds the control and checks its kind; each is one of this window's own.
FakeButton& FakeWindow::fakeButton(ControlId id, std::int16_t index) const
{
    return dynamic_cast<FakeButton&>(button(id, index));
}

FakeLabel& FakeWindow::fakeLabel(ControlId id) const
{
    return dynamic_cast<FakeLabel&>(label(id));
}

FakeImage& FakeWindow::fakeImage(ControlId id) const
{
    return dynamic_cast<FakeImage&>(image(id));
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

bool FakeWindow::click(ControlId id, std::int16_t index)
{
    if (!fakeButton(id, index).enabled)
        return false;
    events().click(id, index);
    return true;
}

void FakeWindow::clickMenu(ControlId id)
{
    const auto found =
        std::find_if(design().menu.begin(), design().menu.end(), [&](const MenuDesign& m) { return m.id == id; });
    if (found == design().menu.end())
        throw std::out_of_range("no such menu item");
    events().click(id, NotInArray);
}

bool FakeWindow::pressKey(Shortcut shortcut)
{
    const auto found = std::find_if(design().keys.begin(), design().keys.end(),
                                    [&](const KeyDesign& key) { return key.shortcut == shortcut; });
    if (found == design().keys.end())
        return false;
    events().click(found->id, NotInArray);
    return true;
}

FormWindow& FakeRuntime::createForm(const FormDesign& design, FormEvents& events)
{
    log.push_back("create " + std::string(design.name));
    return *windows.emplace_back(std::make_unique<FakeWindow>(design, events, *this));
}

void FakeRuntime::end()
{
    ended = true;
    log.push_back("End");
}

void FakeRuntime::after(std::chrono::milliseconds delay, FormWindow& window, ControlId id)
{
    std::erase_if(timers, [&](const Timer& timer) { return timer.window == &window && timer.id == id; });
    timers.push_back({delay, &window, id});
}

int FakeRuntime::runTimers()
{
    int delivered = 0;
    while (!timers.empty() && !ended) {
        const auto soonest = std::min_element(timers.begin(), timers.end(),
                                              [](const Timer& a, const Timer& b) { return a.delay < b.delay; });
        const Timer due = *soonest;
        timers.erase(soonest);
        due.window->events().click(due.id, NotInArray);
        ++delivered;
    }
    return delivered;
}

} // namespace vantrel::testing
