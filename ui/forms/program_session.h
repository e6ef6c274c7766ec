#pragma once

// The program's life as its windows see it: it runs until it ends or a handler
// fails, and from then on no window delivers another event. Each run time has
// one, and tells it how its toolkit stops.

#include "ui/forms/controls.h"

#include <string>
#include <string_view>

namespace vantrel {

class ProgramStop {
public:
    // Closes every window and ends the event loop with status 0.
    virtual void stopRunning() = 0;
    // Ends the event loop with status 1; the player is told `message` the run time's own way.
    virtual void stopFailing(std::string_view message) = 0;

protected:
    ~ProgramStop() = default;
};

class ProgramSession final : public Program {
public:
    explicit ProgramSession(ProgramStop& toolkit) : m_toolkit(toolkit) {}
    ~ProgramSession() = default;
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    void end() override;
    // Only the first failure is told; a program that ended has no more to fail.
    void fail(std::string message);

    bool ended() const { return m_ended; }
    const std::string& failure() const { return m_failure; }

private:
    ProgramStop& m_toolkit;
    std::string m_failure;
    bool m_ended = false;
};

} // namespace vantrel
