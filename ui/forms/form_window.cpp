/*
 * Turns a design into a window's controls and carries clicks to the handlers. The constructor
 * settles which design is used, translated or original, and takes the keys and menu items from it;
 * buildControls() fills the control table later, and control lookups throw until it has. deliver()
 * opens an announcement, runs the handler and speaks what was gathered, or fails the session if
 * the handler throws.
 */
#include "ui/forms/form_window.h"

#include "ui/forms/failure.h"
#include "ui/forms/failure_message.h"
#include "ui/forms/form_runtime.h"
#include "ui/forms/form_texts.h"
#include "ui/forms/menu_tree.h"
#include "ui/forms/tab_order.h"

#include <algorithm>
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
        for (MenuDesign& item : menu) {
            item.caption = translatedText(item.caption);
            // An empty hint is not looked up, so it stays empty whatever the translation would
            // answer.
            if (!item.hint.empty())
                item.hint = translatedText(item.hint);
        }
        design.caption = translatedText(original.caption);
        design.controls = controls;
        design.menu = menu;
    }

    std::vector<ControlDesign> controls;
    std::vector<MenuDesign> menu;
    FormDesign design;
};

// Members are initialised in the header's order of declaration: m_translated, then m_design, which
// may point into it, then m_keys, which reads m_design. Without a translation the window points at
// the caller's design, which must then outlive it.
FormWindow::FormWindow(const FormDesign& design, FormEvents& events, ProgramSession& session)
    : m_translated(textTranslationInUse() ? std::make_unique<TranslatedDesign>(design) : nullptr),
      m_design(m_translated ? &m_translated->design : &design), m_events(events), m_session(session), m_keys(*m_design)
{
    forEachMenuCommand(*m_design, [this](const MenuDesign& item) {
        m_menuItems.emplace_back(item, static_cast<MenuItemPolicies&>(*this));
    });
}

FormWindow::~FormWindow() = default;

void FormWindow::buildControls(ControlMaker& maker)
{
    // One slot for each record, so a record's index finds its control whatever the order of
    // making: tab indexes 2, -1, 0 make records 2, 0, 1. A line's slot stays empty, and lookup()
    // then reports the wrong kind.
    m_controls.assign(m_design->controls.size(), std::monostate{});
    for (const std::size_t record : tabOrder(*m_design)) {
        const ControlDesign& design = m_design->controls[record];
        Entry& entry = m_controls[record];
        switch (design.kind) {
        case ControlKind::CommandButton:
            // ButtonPolicies is a private base, so the cast has to happen here; inside emplace()
            // the conversion would not be accessible.
            entry.emplace<WatchedButton>(maker.makeButton(design), design, m_announcement,
                                         static_cast<ButtonPolicies&>(*this));
            break;
        case ControlKind::Label: entry.emplace<WatchedLabel>(maker.makeLabel(design), design, m_announcement); break;
        case ControlKind::Image: entry.emplace<Image*>(&maker.makeImage(design)); break;
        case ControlKind::Line: maker.makeLine(design); break;
        }
    }
}

template <typename Control>
Control& FormWindow::lookup(ControlId id, std::int16_t index, const char* kind) const
{
    const std::size_t record = recordOf(*m_design, id, index);
    if (record >= m_controls.size())
        throw WrongKindOfControl("the window's controls are not made yet");
    auto* control = std::get_if<Control>(&m_controls[record]);
    if (!control)
        throw WrongKindOfControl(std::string(m_design->controls[record].name) + " is not " + kind);
    return *control;
}

CommandButton& FormWindow::button(ControlId id, std::int16_t index) const
{
    return lookup<WatchedButton>(id, index, "a command button");
}

Label& FormWindow::label(ControlId id) const
{
    return lookup<WatchedLabel>(id, NotInArray, "a label");
}

Image& FormWindow::image(ControlId id) const
{
    return *lookup<Image*>(id, NotInArray, "an image");
}

WatchedMenuItem* FormWindow::findMenuItem(ControlId id) const
{
    const auto found = std::find_if(m_menuItems.begin(), m_menuItems.end(),
                                    [&](const WatchedMenuItem& item) { return item.design().id == id; });
    return found == m_menuItems.end() ? nullptr : &*found;
}

MenuItem& FormWindow::menuItem(ControlId id) const
{
    if (WatchedMenuItem* item = findMenuItem(id))
        return *item;
    throw NoSuchControl("the window's menu has no such item");
}

MenuItemState FormWindow::menuItemState(ControlId id) const
{
    const WatchedMenuItem* item = findMenuItem(id);
    // Unlike menuItem(), an unknown id does not throw here but gives a default state.
    return item ? item->state() : MenuItemState{};
}

void FormWindow::giveFocus(ControlId id, std::int16_t index)
{
    const std::size_t record = recordOf(*m_design, id, index);
    // A command button with a negative tab index is refused just as a label is.
    if (!takesFocus(m_design->controls[record]))
        throw WrongKindOfControl(std::string(m_design->controls[record].name) + " takes no focus");
    setFocus(record);
}

bool FormWindow::deliver(ControlId id, std::int16_t index)
{
    m_announcement.begin();
    try {
        m_events.click(id, index);
    } catch (...) {
        // The exception can be fetched only while it is being handled. What was gathered for the
        // announcement is not spoken, and the click still counts as delivered.
        m_session.fail(clickFailure(*m_design, id, index, std::current_exception()));
        return true;
    }
    speakSoFar();
    return true;
}

void FormWindow::speakSoFar()
{
    // The announcement is closed even when nothing is spoken, as when the handler has ended the
    // program.
    const std::string said = m_announcement.end();
    if (!said.empty() && !m_session.ended())
        speak(said);
}

} // namespace vantrel
