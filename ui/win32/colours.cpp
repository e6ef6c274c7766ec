#include "ui/win32/colours.h"

namespace vantrel::win32 {

COLORREF toColourRef(Colour colour)
{
    // The designs number the system colours as GetSysColor does.
    if (colour.isSystem())
        return GetSysColor(colour.systemIndex());
    return RGB(colour.red(), colour.green(), colour.blue());
}

} // namespace vantrel::win32
