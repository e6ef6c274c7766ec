#include "ui/web/web_controls.h"

#include "ui/web/css.h"

#include <string>

namespace vantrel::web {

WebButton::WebButton(Element element, std::string_view accessibleName)
    : m_element(element), m_accessibleName(accessibleName)
{
}

void WebButton::setCaption(std::string_view text)
{
    m_element.setText(text);
    if (!m_accessibleName.empty()) {
        std::string name(m_accessibleName);
        name += ": ";
        name += text.empty() ? std::string_view("empty") : text;
        m_element.setAttribute("aria-label", name);
    }
}

void WebButton::setBackColor(Colour colour)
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

void WebImage::setVisible(bool visible)
{
    m_element.setFlag(Flag::Hidden, !visible);
}

} // namespace vantrel::web
