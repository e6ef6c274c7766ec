#include "ui/forms/form_window.h"

#include "ui/forms/form_runtime.h"

#include <stdexcept>
#include <string>

namespace vantrel {

FormWindow::FormWindow(const FormDesign& design, FormEvents& events) : m_design(design), m_events(events) {}

void FormWindow::buildControls(ControlMaker& maker)
{
    m_controls.clear();
    m_controls.reserve(m_design.controls.size());
    for (const ControlDesign& design : m_design.controls) {
        switch (design.kind) {
        case ControlKind::CommandButton: m_controls.emplace_back(&maker.makeButton(design)); break;
        case ControlKind::Label: m_controls.emplace_back(&maker.makeLabel(design)); break;
        case ControlKind::Image: m_controls.emplace_back(&maker.makeImage(design)); break;
        case ControlKind::Line:
            maker.makeLine(design);
            m_controls.emplace_back(std::monostate{});
            break;
        }
    }
}

template <typename Control>
Control& FormWindow::lookup(ControlId id, std::int16_t index, const char* kind) const
{
    const std::size_t record = recordOf(m_design, id, index);
    if (record >= m_controls.size())
        throw std::logic_error("the window's controls are not made yet");
    Control* const* control = std::get_if<Control*>(&m_controls[record]);
    if (!control)
        throw std::logic_error(std::string(m_design.controls[record].name) + " is not " + kind);
    return **control;
}

CommandButton& FormWindow::button(ControlId id, std::int16_t index) const
{
    return lookup<CommandButton>(id, index, "a command button");
}

Label& FormWindow::label(ControlId id) const
{
    return lookup<Label>(id, NotInArray, "a label");
}

Image& FormWindow::image(ControlId id) const
{
    return lookup<Image>(id, NotInArray, "an image");
}

void FormWindow::setVisible(bool visible)
{
    if (visible && !m_loaded) {
        m_loaded = true;
        m_events.load();
    }
    showWindow(visible);
}

} // namespace vantrel
