#pragma once

// What a window needs of the run time that made it.

#include "ui/forms/controls.h"
#include "ui/win32/paint_context.h"
#include "ui/win32/win32_api.h"

#include <exception>

namespace vantrel::win32 {

class FormHost : public Program {
public:
    virtual HINSTANCE instance() const = 0;
    virtual const Pictures& pictures() const = 0;
    // After the program ended, a window delivers no more events.
    virtual bool ended() const = 0;
    // Ends the message loop with an error that a window's handler threw; the
    // run time throws it again, outside the window procedure.
    virtual void fail(std::exception_ptr error) = 0;

protected:
    ~FormHost() = default;
};

} // namespace vantrel::win32
