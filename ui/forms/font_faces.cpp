#include "ui/forms/font_faces.h"

#include <array>
#include <cmath>

namespace vantrel {

namespace {

struct FaceFacts {
    std::string_view face;
    std::span<const std::string_view> standIns;
    // A line's height and the characters' average width over the character height, where known.
    double lineToCharacterHeight;
    double widthToCharacterHeight;
    // The largest character height of its bitmap strike, in pixels at 96 dpi; 0 for a scalable face.
    int bitmapLargestPixels;
};

// Faces of close metrics first, then one that every Linux desktop has.
constexpr std::array<std::string_view, 6> SansSerifStandIns{
    "Microsoft Sans Serif", "Liberation Sans", "Arial", "Arimo", "Helvetica", "DejaVu Sans"};
constexpr std::array<std::string_view, 2> ComicStandIns{"Comic Neue", "DejaVu Sans"};

// Its 8-point bitmap: 13-pixel lines of characters 11 pixels high and 5 wide on average, at 96 dpi.
constexpr std::array<FaceFacts, 2> Faces{{
    {"MS Sans Serif", SansSerifStandIns, 13.0 / 11.0, 5.0 / 11.0, 13},
    {"Comic Sans MS", ComicStandIns, 0.0, 0.0, 0},
}};

// A line of a face whose own pitch is not known here.
constexpr double TypicalLineToCharacterHeight = 6.0 / 5.0;

const FaceFacts* factsOf(std::string_view face)
{
    for (const FaceFacts& facts : Faces)
        if (facts.face == face)
            return &facts;
    return nullptr;
}

double characterHeight(const FontDesign& font, int dpi)
{
    return static_cast<double>(font.centiPoints) * dpi / CentiPointsPerInch;
}

} // namespace

std::span<const std::string_view> standInFaces(std::string_view face)
{
    const FaceFacts* facts = factsOf(face);
    return facts ? facts->standIns : std::span<const std::string_view>{};
}

bool isBitmapFace(std::string_view face)
{
    const FaceFacts* facts = factsOf(face);
    return facts && facts->bitmapLargestPixels > 0;
}

bool drawnAsBitmap(const FontDesign& font)
{
    const FaceFacts* facts = factsOf(font.face);
    return facts && !font.bold && fontPixels(font) <= facts->bitmapLargestPixels;
}

double linePitch(const FontDesign& font, int dpi)
{
    const FaceFacts* facts = factsOf(font.face);
    const double ratio =
        facts && facts->lineToCharacterHeight > 0 ? facts->lineToCharacterHeight : TypicalLineToCharacterHeight;
    return ratio * characterHeight(font, dpi);
}

int linePitchPixels(const FontDesign& font)
{
    return static_cast<int>(std::lround(linePitch(font)));
}

double averageCharacterWidth(const FontDesign& font, int dpi)
{
    const FaceFacts* facts = factsOf(font.face);
    return facts && drawnAsBitmap(font) ? facts->widthToCharacterHeight * characterHeight(font, dpi) : 0.0;
}

} // namespace vantrel
