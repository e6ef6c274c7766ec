/*
 * Builds a control's spoken name by its kind. The design's own name comes first, then the caption
 * or picture; lines, and controls with neither, give an empty text.
 */
#include "ui/forms/accessible_names.h"

namespace vantrel {

std::string_view pictureName(Picture picture)
{
    switch (picture) {
    case Picture::Smiley: return "Smiley";
    case Picture::Photograph: return "Photograph of a grimacing face";
    case Picture::None: break;
    }
    return {};
}

std::string accessibleName(const ControlDesign& design, std::string_view caption)
{
    switch (design.kind) {
    case ControlKind::CommandButton:
        if (design.accessibleName.empty())
            return std::string(caption);
        // The caption is the one passed in, not the design's, so a cell's mark is heard as it
        // changes.
        return std::string(design.accessibleName) + ": " + std::string(caption.empty() ? "empty" : caption);
    case ControlKind::Label: return std::string(design.accessibleName.empty() ? caption : design.accessibleName);
    case ControlKind::Image:
        return std::string(design.accessibleName.empty() ? pictureName(design.picture) : design.accessibleName);
    case ControlKind::Line: break;
    }
    return {};
}

} // namespace vantrel
