#pragma once

// What a window needs of the run time that made it.

#include "ui/forms/program_session.h"
#include "ui/win32/paint_context.h"
#include "ui/win32/win32_api.h"

namespace vantrel::win32 {

class FormHost {
public:
    virtual HINSTANCE instance() const = 0;
    virtual const Pictures& pictures() const = 0;
    virtual ProgramSession& session() = 0;

protected:
    ~FormHost() = default;
};

} // namespace vantrel::win32
