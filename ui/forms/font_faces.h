#pragma once

// What every run time knows of the faces the designs name: the faces that
// stand in for one a system lacks, nearest first, and the face's own measures,
// which the layout of the designs holds to whichever face draws the text.

#include "ui/forms/form_design.h"
#include "ui/forms/pixels.h"

#include <span>
#include <string_view>

namespace vantrel {

// The faces to try after the designed one, nearest first; a run time ends the
// list with its own generic sans-serif face.
std::span<const std::string_view> standInFaces(std::string_view face);

// Whether the face is a bitmap face, with strikes of a few sizes only.
bool isBitmapFace(std::string_view face);

// Whether the designed face is drawn from its bitmap: the small regular sans
// serif face has its one strike only, and larger or bold text takes a
// scalable face of the same kind.
bool drawnAsBitmap(const FontDesign& font);

// The height of a printed line in the designed face, in pixels at `dpi`,
// whichever face stands in for it: the layout of printed text holds only at
// the design's pitch.
double linePitch(const FontDesign& font, int dpi = DesignDpi);

// The same at 96 dpi in whole pixels, for a run time that scales by itself.
int linePitchPixels(const FontDesign& font);

// The designed face's average character width in pixels at `dpi`, where it is
// drawn as a bitmap, so that a face standing in takes the room the text was
// laid out in; zero where any width will do.
double averageCharacterWidth(const FontDesign& font, int dpi = DesignDpi);

} // namespace vantrel
