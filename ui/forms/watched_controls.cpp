#include "ui/forms/watched_controls.h"

#include "ui/forms/form_texts.h"

namespace vantrel {

void WatchedButton::setCaption(std::string_view text)
{
    const std::string_view shown = translatedText(text);
    m_shown->setCaption(shown);
    m_announcement->changed(*m_design, shown);
}

void WatchedButton::setBackColour(Colour colour)
{
    m_painted = colour;
    if (!m_policies->paintInContrast(*m_design, colour))
        m_shown->setBackColour(colour);
}

void WatchedButton::repaint()
{
    setBackColour(m_painted);
}

void WatchedButton::setEnabled(bool enabled)
{
    if (!enabled && m_enabled)
        m_policies->passFocusOn(*m_design);
    m_enabled = enabled;
    m_shown->setEnabled(enabled);
}

void WatchedLabel::setCaption(std::string_view text)
{
    const std::string_view shown = translatedText(text);
    m_shown->setCaption(shown);
    m_announcement->changed(*m_design, shown);
}

} // namespace vantrel
