#pragma once

// The About photograph, which the program carries as PNG: decoded by
// Windows' imaging component the first time it is drawn, so that the start
// loads neither the component nor the picture.

#include "ui/win32/win32_api.h"

namespace vantrel::win32 {

// A picture of the program's resources (RCDATA `resource`, a PNG) as a 24-bit
// DIB section; null when it is missing or cannot be decoded.
OwnedBitmap decodePicture(HMODULE module, int resource);

class Photograph {
public:
    Photograph(HMODULE module, int resource) : m_module(module), m_resource(resource) {}

    // Whether the program carries the picture.
    bool carried() const;
    // The picture, decoded on the first call; null if it could not be.
    HBITMAP bitmap() const;

private:
    HMODULE m_module;
    int m_resource;
    mutable OwnedBitmap m_bitmap;
    mutable bool m_decoded = false;
};

} // namespace vantrel::win32
