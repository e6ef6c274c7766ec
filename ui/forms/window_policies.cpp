// The window's policies: which clicks, commands and keys count, where the
// window is shown, where the focus goes from a control that is disabled, and
// its look in high contrast.
// Apart from the handlers' call and what escapes it (form_window.cpp), so that
// the web build compiles them without exceptions.

#include "ui/forms/form_window.h"

#include "ui/forms/form_runtime.h"
#include "ui/forms/menu_tree.h"
#include "ui/forms/tab_order.h"

#include <algorithm>

namespace vantrel {

bool FormWindow::deliverClick(ControlId id, std::int16_t index)
{
    if (m_session.ended())
        return false;
    const auto record =
        std::find_if(m_design->controls.begin(), m_design->controls.end(),
                     [&](const ControlDesign& control) { return control.id == id && control.index == index; });
    const auto at = static_cast<std::size_t>(record - m_design->controls.begin());
    if (at >= m_controls.size())
        return false;
    const auto* button = std::get_if<WatchedButton>(&m_controls[at]);
    return button && button->enabled() && deliver(id, index);
}

bool FormWindow::deliverDueClick(ControlId id)
{
    return !m_session.ended() && deliver(id, NotInArray);
}

bool FormWindow::pressKey(const KeyChord& chord)
{
    if (m_session.ended())
        return false;
    const KeyBinding* binding = m_keys.find(chord);
    if (!binding)
        return false;
    switch (binding->effect) {
    case KeyEffect::MenuCommand: return deliverMenuCommand(binding->id);
    case KeyEffect::KeyCommand:
        // A menu item's second key chooses the item, as its first one does.
        return menuCommand(*m_design, binding->id) ? deliverMenuCommand(binding->id) : deliver(binding->id, NotInArray);
    case KeyEffect::CloseBox: pressCloseBox(); return true;
    }
    return false;
}

bool FormWindow::deliverMenuCommand(ControlId id)
{
    if (m_session.ended())
        return false;
    // A menu's title only opens the menu, and a greyed item does nothing.
    const WatchedMenuItem* item = findMenuItem(id);
    if (!item || !item->state().enabled)
        return false;
    deliver(id, NotInArray);
    if (m_session.ended())
        return true;
    for (WatchedMenuItem& shown : m_menuItems)
        if (shown.design().kind == MenuKind::Check || shown.design().kind == MenuKind::Radio)
            shown.reshow();
    return true;
}

void FormWindow::uncheckOthers(const MenuDesign& checked)
{
    for (WatchedMenuItem& item : m_menuItems)
        if (&item.design() != &checked && item.design().kind == MenuKind::Radio && item.design().group == checked.group)
            item.setChecked(false);
}

bool FormWindow::pressCloseBox()
{
    if (m_session.ended())
        return false;
    if (!m_design->closeBoxHides) {
        m_session.end();
        return false;
    }
    setVisible(false);
    return true;
}

void FormWindow::setVisible(bool visible)
{
    // What the window shows once loaded is said once it is on the screen: whose turn it is, say.
    bool opening = false;
    if (visible && !m_loaded) {
        m_loaded = true;
        m_announcement.begin();
        m_events.load();
        opening = true;
    }
    if (!visible) {
        if (windowShown()) {
            const ScreenRect client = clientRect();
            m_hiddenAt = ScreenPoint{client.left, client.top};
        }
        m_centred = false;
        showWindow(false);
        return;
    }
    if (!windowShown())
        place();
    showWindow(true);
    if (opening)
        speakSoFar();
}

void FormWindow::place()
{
    if (!m_placed) {
        m_placed = true;
        if (m_design->centreOnScreen)
            centre();
    } else if (m_hiddenAt) {
        moveClientTo(*m_hiddenAt);
    }
}

void FormWindow::centre()
{
    moveClientTo(centredClientPlace(workArea(), clientRect(), frameMargins()));
    m_centred = true;
}

void FormWindow::frameChanged()
{
    if (m_centred)
        centre();
}

void FormWindow::passFocusOn(const ControlDesign& control)
{
    const auto record = static_cast<std::size_t>(&control - m_design->controls.data());
    if (record >= m_controls.size() || !hasFocus(record))
        return;
    // What the event changed is news before the control the focus comes to: "Player-1 Winner!", then "New Game".
    speakSoFar();
    // The next control that Tab would reach, round to the first: the enabled
    // one with the next tab index, or else with the lowest.
    const auto reachable = [&](std::size_t at) {
        const ControlDesign& other = m_design->controls[at];
        const auto* button = std::get_if<WatchedButton>(&m_controls[at]);
        return at != record && button && button->enabled() && takesFocus(other) && other.visible;
    };
    std::optional<std::size_t> next;
    std::optional<std::size_t> first;
    for (std::size_t at = 0; at < m_controls.size(); ++at) {
        if (!reachable(at))
            continue;
        const int tab = m_design->controls[at].tabIndex;
        if (!first || tab < m_design->controls[*first].tabIndex)
            first = at;
        if (tab > control.tabIndex && (!next || tab < m_design->controls[*next].tabIndex))
            next = at;
    }
    if (next || first) {
        setFocus(next ? next : first);
        return;
    }
    setFocus(std::nullopt);
}

bool FormWindow::paintInContrast(const ControlDesign& control, Colour colour)
{
    if (m_contrast == Contrast::AsDesigned)
        return false;
    showLook(static_cast<std::size_t>(&control - m_design->controls.data()), controlLook(control, colour, m_contrast));
    return true;
}

void FormWindow::setContrast(Contrast contrast)
{
    if (contrast == m_contrast)
        return;
    m_contrast = contrast;
    showWindowLook(windowLook(*m_design, contrast));
    for (std::size_t record = 0; record < m_controls.size(); ++record) {
        const ControlDesign& control = m_design->controls[record];
        if (auto* button = std::get_if<WatchedButton>(&m_controls[record])) {
            showLook(record, controlLook(control, button->painted(), contrast));
            button->repaint();
        } else if (control.kind == ControlKind::Label || control.kind == ControlKind::Line) {
            showLook(record, controlLook(control, control.backColour, contrast));
        }
    }
}

} // namespace vantrel
