#pragma once

// The brushes and fonts a window paints with, made once and kept.

#include "controls/controls.h"
#include "ui/form_design.h"
#include "ui/win32/win32_api.h"

#include <utility>
#include <vector>

namespace vantrel::win32 {

class GdiCache {
public:
    using Fonts = std::vector<std::pair<FontDesign, OwnedFont>>;

    explicit GdiCache(int dpi) : m_dpi(dpi) {}

    int dpi() const { return m_dpi; }
    // A system colour's brush is the system's own.
    HBRUSH brush(Colour colour);
    // The font at the cache's dpi.
    HFONT font(const FontDesign& font);

    // Makes the fonts at a new dpi from now on. The old ones come back, to be
    // deleted once no control uses them.
    [[nodiscard]] Fonts changeDpi(int dpi);

private:
    int m_dpi;
    std::vector<std::pair<Colour, OwnedBrush>> m_brushes;
    Fonts m_fonts;
};

} // namespace vantrel::win32
