/*
 * Both ways to stop set m_ended before they call the toolkit, so a call coming back from there
 * returns at once.
 */
#include "ui/forms/program_session.h"

namespace vantrel {

void ProgramSession::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_toolkit.stopRunning();
}

void ProgramSession::fail(std::string message)
{
    if (m_ended)
        return;
    m_ended = true;
    m_failure = std::move(message);
    m_toolkit.stopFailing(m_failure);
}

} // namespace vantrel
