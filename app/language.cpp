/*
 * Chooses the catalogue for the player's languages and installs it as the text translation.
 */
#include "app/language.h"

#include "po/language.h"
#include "ui/forms/form_texts.h"

namespace vantrel {

std::string_view speakThePlayersLanguage(std::span<const std::string> candidates)
{
    const translations::Catalogue* catalogue = translations::pickCatalogue(candidates);
    if (!catalogue) {
        useTextTranslation({});
        return {};
    }
    // Captures only the pointer, so the catalogue must outlive the installed translation.
    useTextTranslation([catalogue](std::string_view english) { return catalogue->translate(english); });
    return catalogue->language;
}

} // namespace vantrel
