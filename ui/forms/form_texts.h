#pragma once

// The language of what the windows show. Once the program has chosen a
// translation, the form library hands every text through it on its way to a
// control: the captions the designs give the controls, each window's title
// and menu, and every caption the handlers set. Without one the windows are
// made from their designs as they are; a text the translation does not hold
// is shown as the game's own.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace vantrel {

// A translation answers with text that lives as long as the program.
using TextTranslation = std::function<std::string_view(std::string_view english)>;

// Chosen before the first window is made; an empty translation keeps the game's own texts.
void useTextTranslation(TextTranslation translation);
bool textTranslationInUse();
std::string_view translatedText(std::string_view english);
// A text in the translation in use with its placeholders ("{1}") filled in, each where the translation puts it.
std::string translatedText(std::string_view english,
                           std::initializer_list<std::pair<std::string_view, std::string_view>> values);

} // namespace vantrel
