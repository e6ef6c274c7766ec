/*
 * Passes caption, colour, enabled and visible changes straight on to each control's page element,
 * keeping no copy of the state.
 */
#include "ui/web/web_controls.h"

#include "ui/forms/accessible_names.h"
#include "ui/web/css.h"

namespace vantrel::web {

void WebButton::setCaption(std::string_view text)
{
    m_element.setText(text);
    // Set again with each caption, because a screen reader takes aria-label in place of the
    // button's text.
    m_element.setAttribute("aria-label", accessibleName(m_design, text));
}

void WebButton::setBackColour(Colour colour)
{
    m_element.setStyle("background-color", cssColour(colour));
}

void WebButton::setEnabled(bool enabled)
{
    m_element.setFlag(Flag::Disabled, !enabled);
}

void WebLabel::setCaption(std::string_view text)
{
    m_element.setText(text);
}

void WebLabel::setVisible(bool visible)
{
    m_element.setFlag(Flag::Hidden, !visible);
}

void WebImage::setVisible(bool visible)
{
    m_element.setFlag(Flag::Hidden, !visible);
}

} // namespace vantrel::web
