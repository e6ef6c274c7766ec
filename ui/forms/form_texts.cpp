/*
 * Keeps one translation function for the whole program and passes texts through it; while none is
 * set, a text comes back unchanged.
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

std::string translatedText(std::string_view english,
                           std::initializer_list<std::pair<std::string_view, std::string_view>> values)
{
    std::string text(translatedText(english));
    // Values go in one after another in list order, each at the first occurrence of its
    // placeholder; a placeholder the text lacks is skipped.
    for (const auto& [placeholder, value] : values)
        if (const std::size_t at = text.find(placeholder); at != std::string::npos)
            text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace vantrel
