/*
 * Stands between the handlers and the toolkit's controls: setters pass changes on and let the
 * window's policies and announcement take part. Captions are translated first, so what is
 * announced matches what is shown.
 */
#include "ui/forms/watched_controls.h"

#include "ui/forms/failure.h"
#include "ui/forms/form_texts.h"

#include <string>

namespace vantrel {

void WatchedButton::setCaption(std::string_view text)
{
    const std::string_view shown = translatedText(text);
    m_shown->setCaption(shown);
    m_announcement->changed(*m_design, shown);
}

void WatchedButton::setBackColour(Colour colour)
{
    // Kept even when the contrast look replaces it, so that repaint() can make the choice again
    // from the handlers' colour.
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
    // Focus is passed on before the button is disabled, and only when it was enabled until now.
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

void WatchedMenuItem::setEnabled(bool enabled)
{
    if (enabled == m_state.enabled)
        return;
    m_state.enabled = enabled;
    reshow();
}

void WatchedMenuItem::setChecked(bool checked)
{
    if (m_design->kind != MenuKind::Check && m_design->kind != MenuKind::Radio)
        throw WrongKindOfControl(std::string(m_design->name) + " is neither a check nor a radio item");
    if (checked == m_state.checked)
        return;
    if (checked && m_design->kind == MenuKind::Radio)
        m_policies->uncheckOthers(*m_design);
    m_state.checked = checked;
    reshow();
}

} // namespace vantrel
