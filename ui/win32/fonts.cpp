#include "ui/win32/fonts.h"

#include <array>
#include <cmath>
#include <vector>

namespace vantrel::win32 {

namespace {

struct FaceFacts {
    std::string_view face;
    // Faces of the same kind, nearest first, for a Windows that lacks this one.
    std::array<std::wstring_view, 1> standIns;
    // A line's height and the characters' average width over the characters'
    // height (the point size), where known.
    double lineToCharacterHeight;
    double widthToCharacterHeight;
};

constexpr std::array<FaceFacts, 2> Faces{{
    // Its 8-point bitmap: 13-pixel lines of characters 11 pixels high and 5
    // wide on average, at 96 dpi.
    {"MS Sans Serif", {}, 13.0 / 11.0, 5.0 / 11.0},
    {"Comic Sans MS", {L"Comic Neue"}, 0.0, 0.0},
}};

const FaceFacts* factsOf(std::string_view face)
{
    for (const FaceFacts& facts : Faces)
        if (facts.face == face)
            return &facts;
    return nullptr;
}

OwnedFont makeFont(const FontDesign& design, int dpi, const std::wstring& face, DWORD precision, int width)
{
    // A negative height asks for the character height, as a point size means.
    const int height = -MulDiv(design.centiPoints, dpi, CentiPointsPerInch);
    return OwnedFont(CreateFontW(height, width, 0, 0, design.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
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
    const std::wstring designed = toWide(design.face);
    std::vector<std::wstring> faces;
    const FaceFacts* facts = factsOf(design.face);
    if (facts && faceInstalled(designed))
        faces.push_back(designed);
    if (facts)
        for (const std::wstring_view standIn : facts->standIns)
            if (!standIn.empty() && faceInstalled(standIn))
                faces.emplace_back(standIn);
    // Last, whatever Windows itself puts in the designed face's place.
    faces.push_back(designed);

    // The bitmap sans-serif face is drawn well only at its small regular size;
    // larger text asks Windows for a scalable face of the same family.
    constexpr std::uint16_t bitmapSansLargest = 825;
    const bool scalable = design.face == DefaultFont.face && (design.bold || design.centiPoints > bitmapSansLargest);
    // Where the bitmap face itself would be drawn, a face standing in for it
    // keeps its average width too: the text takes the room it was laid out in.
    const double widthRatio = facts && !scalable ? facts->widthToCharacterHeight : 0.0;
    const int width = static_cast<int>(std::lround(widthRatio * design.centiPoints * dpi / CentiPointsPerInch));
    OwnedFont font;
    for (const std::wstring& face : faces) {
        font = makeFont(design, dpi, face, scalable ? OUT_TT_PRECIS : OUT_DEFAULT_PRECIS, width);
        Selected selected = measure(font.get(), fitText);
        // A bitmap face may have no bold at this size; a scalable face of the family has.
        if (design.bold && selected.weight < FW_SEMIBOLD) {
            font = makeFont(design, dpi, face, OUT_TT_PRECIS, width);
            selected = measure(font.get(), fitText);
        }
        if (fitText.empty() || selected.width <= fitWidth)
            break;
    }
    return font;
}

double designLineHeight(const FontDesign& font, int dpi)
{
    const FaceFacts* facts = factsOf(font.face);
    return facts ? facts->lineToCharacterHeight * font.centiPoints * dpi / CentiPointsPerInch : 0.0;
}

} // namespace vantrel::win32
