#include "ui/forms/accessible_names.h"

#include "ui/forms/form_texts.h"

namespace vantrel {

std::string_view pictureName(Picture picture)
{
    switch (picture) {
    case Picture::Smiley: return translatedText(SmileyName);
    case Picture::Photograph: return translatedText(PhotographName);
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
        return std::string(translatedText(design.accessibleName)) + ": " +
               std::string(caption.empty() ? translatedText(EmptyCellName) : caption);
    case ControlKind::Label:
        return std::string(design.accessibleName.empty() ? caption : translatedText(design.accessibleName));
    case ControlKind::Image:
        return std::string(design.accessibleName.empty() ? pictureName(design.picture)
                                                         : translatedText(design.accessibleName));
    case ControlKind::Line: break;
    }
    return {};
}

} // namespace vantrel
