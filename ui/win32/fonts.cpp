#include "ui/win32/fonts.h"

namespace vantrel::win32 {

OwnedFont createFont(const FontDesign& design, int dpi)
{
    // A negative height asks for the character height, as a point size means.
    const int height = -MulDiv(design.centiPoints, dpi, CentiPointsPerInch);
    // The bitmap sans-serif face is drawn well only at its small regular size;
    // larger or bold text asks Windows for a scalable face of the same family.
    constexpr std::uint16_t bitmapSansLargest = 825;
    const bool scalable = design.face == DefaultFont.face && (design.bold || design.centiPoints > bitmapSansLargest);
    const std::wstring face = toWide(design.face);
    return OwnedFont(CreateFontW(height, 0, 0, 0, design.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, scalable ? OUT_TT_PRECIS : OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str()));
}

} // namespace vantrel::win32
