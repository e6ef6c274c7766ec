/*
 * Finds brushes and fonts by what was asked for and makes them on the first request. Callers get
 * bare handles, which the cache goes on owning, so they must not delete them.
 */
#include "ui/win32/gdi_cache.h"

#include "ui/win32/colours.h"
#include "ui/win32/fonts.h"

#include <algorithm>

namespace vantrel::win32 {

namespace {

bool sameFont(const FontDesign& a, const FontDesign& b)
{
    return a.face == b.face && a.centiPoints == b.centiPoints && a.bold == b.bold;
}

} // namespace

HBRUSH GdiCache::brush(Colour colour)
{
    // Never stored in the list, whose owners would delete it.
    if (colour.isSystem())
        return GetSysColorBrush(colour.systemIndex());
    const auto found =
        std::find_if(m_brushes.begin(), m_brushes.end(), [&](const auto& brush) { return brush.first == colour; });
    if (found != m_brushes.end())
        return found->second.get();
    return m_brushes.emplace_back(colour, OwnedBrush(CreateSolidBrush(toColourRef(colour)))).second.get();
}

HFONT GdiCache::font(const FontDesign& font, std::wstring_view fitText, int fitWidth)
{
    const auto found = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const MadeFont& made) {
        // Text and width are part of the key, so each new caption or printed line adds an entry
        // that stays until the dpi changes.
        return sameFont(made.design, font) && made.fitText == fitText && made.fitWidth == fitWidth;
    });
    if (found != m_fonts.end())
        return found->font.get();
    return m_fonts
        .emplace_back(MadeFont{font, std::wstring(fitText), fitWidth, createFont(font, m_dpi, fitText, fitWidth)})
        .font.get();
}

GdiCache::Fonts GdiCache::changeDpi(int dpi)
{
    m_dpi = dpi;
    // Handles already given to controls stay valid for as long as the caller holds this list.
    Fonts old = std::move(m_fonts);
    m_fonts.clear();
    return old;
}

} // namespace vantrel::win32
