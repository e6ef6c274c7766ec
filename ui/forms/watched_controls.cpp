#include "ui/forms/watched_controls.h"

namespace vantrel {

void WatchedButton::setCaption(std::string_view text)
{
    m_shown->setCaption(text);
    m_announcement->changed(*m_design, text);
}

void WatchedButton::setBackColor(Colour colour)
{
    m_shown->setBackColor(colour);
}

void WatchedButton::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_shown->setEnabled(enabled);
}

void WatchedLabel::setCaption(std::string_view text)
{
    m_shown->setCaption(text);
    m_announcement->changed(*m_design, text);
}

} // namespace vantrel
