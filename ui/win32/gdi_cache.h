#pragma once

// The brushes and fonts a window paints with, made once and kept.

#include "ui/forms/controls.h"
#include "ui/forms/form_design.h"
#include "ui/win32/win32_api.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::win32 {

class GdiCache {
public:
    struct MadeFont {
        FontDesign design;
        std::wstring fitText;
        int fitWidth;
        OwnedFont font;
    };
    using Fonts = std::vector<MadeFont>;

    explicit GdiCache(int dpi) : m_dpi(dpi) {}

    int dpi() const { return m_dpi; }
    // A system colour's brush is the system's own.
    HBRUSH brush(Colour colour);
    // The font at the cache's dpi; with a text and a width, in a face in
    // which the text fits that width.
    HFONT font(const FontDesign& font, std::wstring_view fitText = {}, int fitWidth = 0);

    // Makes the fonts at a new dpi from now on. The old ones come back, to be
    // deleted once no control uses them.
    [[nodiscard]] Fonts changeDpi(int dpi);

private:
    int m_dpi;
    std::vector<std::pair<Colour, OwnedBrush>> m_brushes;
    Fonts m_fonts;
};

} // namespace vantrel::win32
