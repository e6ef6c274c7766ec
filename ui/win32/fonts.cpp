#include "ui/win32/fonts.h"

#include "ui/forms/font_faces.h"
#include "ui/forms/pixels.h"
#include "ui/forms/text_fit.h"

#include <cmath>
#include <utility>

namespace vantrel::win32 {

namespace {

OwnedFont makeFont(const FontDesign& design, int pixelHeight, const std::wstring& face, DWORD precision, int width)
{
    // A negative height asks for the character height, as a point size means.
    return OwnedFont(CreateFontW(-pixelHeight, width, 0, 0, design.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, precision, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_SWISS, face.c_str()));
}

struct Selected {
    LONG weight = 0;
    LONG width = 0;
};

// What Windows makes of a font: the weight it selected, and a text's width in it.
Selected measure(HFONT font, std::wstring_view text)
{
    const OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
    const SelectedObject selected(dc.get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.data(), static_cast<int>(text.size()), &size);
    return {metrics.tmWeight, size.cx};
}

} // namespace

bool faceInstalled(std::wstring_view face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM foundFlag) {
            *reinterpret_cast<bool*>(foundFlag) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

OwnedFont createFont(const FontDesign& design, int dpi, std::wstring_view fitText, int fitWidth)
{
    // Where the bitmap face itself would be drawn, a face standing in for it
    // keeps its average width too: the text takes the room it was laid out in.
    const bool scalable = isBitmapFace(design.face) && !drawnAsBitmap(design);
    const int width = static_cast<int>(std::lround(averageCharacterWidth(design, dpi)));
    const int height = fontPixels(design, dpi);
    const auto make = [&](const std::wstring& face, int pixelHeight) {
        OwnedFont font = makeFont(design, pixelHeight, face, scalable ? OUT_TT_PRECIS : OUT_DEFAULT_PRECIS, width);
        Selected selected = measure(font.get(), fitText);
        // A bitmap face may have no bold at this size; a scalable face of the family has.
        if (design.bold && selected.weight < FW_SEMIBOLD) {
            font = makeFont(design, pixelHeight, face, OUT_TT_PRECIS, width);
            selected = measure(font.get(), fitText);
        }
        return std::pair{std::move(font), fitText.empty() || selected.width <= fitWidth};
    };

    const std::wstring designed = toWide(design.face);
    if (faceInstalled(designed))
        if (auto [font, fits] = make(designed, height); fits)
            return std::move(font);
    for (const std::string_view standIn : standInFaces(design.face))
        if (const std::wstring face = toWide(standIn); faceInstalled(face))
            if (auto [font, fits] = make(face, height); fits)
                return std::move(font);
    // Last, whatever Windows itself puts in the designed face's place, at the
    // largest size at which the text fits.
    const double fitted =
        fittedSize(height, WholePixelSteps, [&](double size) { return make(designed, static_cast<int>(size)).second; });
    return make(designed, static_cast<int>(fitted)).first;
}

} // namespace vantrel::win32
