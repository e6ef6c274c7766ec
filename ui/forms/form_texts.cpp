/*
 * Holds the one translation that the whole program shares and passes texts through it; while none
 * is set, or an empty one, each text comes back unchanged.
 */
#include "ui/forms/form_texts.h"

#include <utility>

namespace vantrel {

namespace {

TextTranslation& translationInUse()
{
    static TextTranslation translation;
    return translation;
}

} // namespace

void useTextTranslation(TextTranslation translation)
{
    translationInUse() = std::move(translation);
}

bool textTranslationInUse()
{
    return static_cast<bool>(translationInUse());
}

std::string_view translatedText(std::string_view english)
{
    const TextTranslation& translation = translationInUse();
    return translation ? translation(english) : english;
}

} // namespace vantrel
