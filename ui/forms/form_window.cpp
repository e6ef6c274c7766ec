#include "ui/forms/form_window.h"

#include "ui/forms/form_runtime.h"
#include "ui/forms/form_texts.h"

#include <stdexcept>
#include <string>

namespace vantrel {

// The design with every text in the translation in use.
struct FormWindow::TranslatedDesign {
    explicit TranslatedDesign(const FormDesign& original)
        : controls(original.controls.begin(), original.controls.end()),
          menu(original.menu.begin(), original.menu.end()), design(original)
    {
        for (ControlDesign& control : controls)
            control.caption = translatedText(control.caption);
        for (MenuDesign& item : menu)
            item.caption = translatedText(item.caption);
        design.caption = translatedText(original.caption);
        design.controls = controls;
        design.menu = menu;
    }

    std::vector<ControlDesign> controls;
    std::vector<MenuDesign> menu;
    FormDesign design;
};

// The run time's control, given every caption in the translation in use.
class FormWindow::TranslatedButton final : public CommandButton {
public:
    explicit TranslatedButton(CommandButton& control) : m_control(control) {}
    void setCaption(std::string_view text) override { m_control.setCaption(translatedText(text)); }
    void setBackColor(Colour colour) override { m_control.setBackColor(colour); }
    void setEnabled(bool enabled) override { m_control.setEnabled(enabled); }

private:
    CommandButton& m_control;
};

class FormWindow::TranslatedLabel final : public Label {
public:
    explicit TranslatedLabel(Label& control) : m_control(control) {}
    void setCaption(std::string_view text) override { m_control.setCaption(translatedText(text)); }

private:
    Label& m_control;
};

FormWindow::FormWindow(const FormDesign& design, FormEvents& events)
    : m_translated(textTranslationInUse() ? std::make_unique<TranslatedDesign>(design) : nullptr),
      m_design(m_translated ? &m_translated->design : &design), m_events(events)
{}

FormWindow::~FormWindow() = default;

CommandButton* FormWindow::made(CommandButton& button)
{
    if (!m_translated)
        return &button;
    return m_translatedButtons.emplace_back(std::make_unique<TranslatedButton>(button)).get();
}

Label* FormWindow::made(Label& label)
{
    if (!m_translated)
        return &label;
    return m_translatedLabels.emplace_back(std::make_unique<TranslatedLabel>(label)).get();
}

void FormWindow::buildControls(ControlMaker& maker)
{
    m_controls.clear();
    m_controls.reserve(m_design->controls.size());
    for (const ControlDesign& design : m_design->controls) {
        switch (design.kind) {
        case ControlKind::CommandButton: m_controls.emplace_back(made(maker.makeButton(design))); break;
        case ControlKind::Label: m_controls.emplace_back(made(maker.makeLabel(design))); break;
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
    const std::size_t record = recordOf(*m_design, id, index);
    if (record >= m_controls.size())
        throw std::logic_error("the window's controls are not made yet");
    Control* const* control = std::get_if<Control*>(&m_controls[record]);
    if (!control)
        throw std::logic_error(std::string(m_design->controls[record].name) + " is not " + kind);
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
