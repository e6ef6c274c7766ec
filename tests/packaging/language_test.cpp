// The language the game speaks, from what a player's system says: the
// environment on Linux, a list of language tags on Windows and the web.

#include "po/catalogue.h"
#include "po/language.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::translations {
namespace {

// A null catalogue means the game's own English texts are used, so "English" stands for finding
// none.
std::string_view spoken(const Catalogue* catalogue)
{
    return catalogue ? catalogue->language : "English";
}

struct EnvironmentCase {
    std::string_view what;
    // A missing key is an unset variable; a key with an empty value is one that is set but empty.
    // The cases need both.
    std::map<std::string, std::string> variables;
    std::string_view expected;
};

// The count has to follow the rows: one row too many does not compile, and one too few leaves a
// blank case that expects "" and fails.
const std::array<EnvironmentCase, 14> EnvironmentCases{{
    {"nothing set", {}, "English"},
    {"LANG alone", {{"LANG", "de_DE.UTF-8"}}, "de"},
    {"LC_MESSAGES over LANG", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr"},
    {"LC_ALL over both", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}}, "ru"},
    {"an empty LC_ALL counts as unset", {{"LC_ALL", ""}, {"LANG", "cs_CZ.UTF-8"}}, "cs"},
    {"LANGUAGE before the locale", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "pl:de"}}, "pl"},
    {"LANGUAGE's first language with a catalogue", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja:eo:uk"}}, "uk"},
    {"LANGUAGE ignored under the C locale", {{"LANG", "C"}, {"LANGUAGE", "de"}}, "English"},
    {"LANGUAGE ignored under C.UTF-8", {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "de"}}, "English"},
    {"POSIX", {{"LC_ALL", "POSIX"}}, "English"},
    {"English before a catalogue's language", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_GB:de"}}, "English"},
    {"a language without a catalogue", {{"LANG", "ja_JP.UTF-8"}}, "English"},
    {"the region's catalogue before the language's", {{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
    {"another region of a language with only one region's catalogue", {{"LANG", "pt_PT.UTF-8"}}, "English"},
}};

// English ends the search although it has no catalogue: en_GB:de gives English, while ja:eo:uk
// passes over two languages without one and reaches uk.
TEST(Language, FromTheEnvironmentAsGettextReadsIt)
{
    for (const EnvironmentCase& test : EnvironmentCases) {
        // Stands in for getenv, with nullptr for an unset variable, so the cases don't depend on
        // the machine's environment. The pointers lead into the case's own map and stay valid
        // while it is read.
        const auto variable = [&](const char* name) -> const char* {
            const auto found = test.variables.find(name);
            return found == test.variables.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(spoken(pickCatalogue(environmentCandidates(variable))), test.expected) << test.what;
    }
}

// The candidates are in order of preference, the most wanted first.
struct TagCase {
    std::vector<std::string> candidates;
    std::string_view expected;
};

// Tags and locale names go through the same matching: case does not matter (PT-br finds pt_BR), an
// unmatched region falls back to its language (nl-BE finds nl), and an encoding or modifier is
// ignored (es_ES.ISO-8859-15@euro finds es).
TEST(Language, FromLanguageTagsAndLocaleNames)
{
    const std::array<TagCase, 11> cases{{
        {{"de-DE", "en-US"}, "de"},
        {{"fr"}, "fr"},
        {{"pt-BR"}, "pt_BR"},
        {{"PT-br"}, "pt_BR"},
        {{"nl-BE"}, "nl"},
        {{"sr-Latn-RS", "it-IT"}, "it"},
        {{"es_ES.ISO-8859-15@euro"}, "es"},
        {{"en-US", "de-DE"}, "English"},
        {{"ja-JP", "ko-KR"}, "English"},
        {{}, "English"},
        {{"", "de"}, "English"},
    }};
    for (const TagCase& test : cases) {
        std::string list;
        // Quoted so that an empty candidate is still visible in a failure message.
        for (const std::string& candidate : test.candidates)
            list += "\"" + candidate + "\" ";
        EXPECT_EQ(spoken(pickCatalogue(test.candidates)), test.expected) << list;
    }
}

TEST(Catalogues, EveryLanguageTranslatesTheGameAndKeepsWhatStaysEnglish)
{
    // One catalogue for each language of po/LINGUAS, in its order.
    const char* linguas = std::getenv("VANTREL_LANGUAGES");
    // Fatal, because building the stream below from a null pointer is undefined. The test
    // therefore has to be started with VANTREL_LANGUAGES set to the names, separated by white
    // space.
    ASSERT_NE(linguas, nullptr);
    std::istringstream list(linguas);
    std::vector<std::string> listed;
    for (std::string language; list >> language;)
        listed.push_back(language);
    std::vector<std::string> languages;
    for (const Catalogue& catalogue : catalogues())
        languages.emplace_back(catalogue.language);
    EXPECT_EQ(languages, listed);
    // Two empty lists would be equal and the loop below would check nothing; this lower bound
    // rules that out.
    EXPECT_GE(listed.size(), 10U);
    for (const Catalogue& catalogue : catalogues()) {
        SCOPED_TRACE(catalogue.language);
        // Compares addresses: the lookup has to return the very entry of catalogues(), not an
        // equal copy.
        EXPECT_EQ(catalogueFor(catalogue.language), &catalogue);
        for (const std::string_view text : {"New Game", "&Game", "Player-1", "No Winners!", "About Me...", "OK"})
            EXPECT_FALSE(catalogue.translate(text).empty()) << text;
        // These have to differ from the English, which catches an entry left untranslated. The
        // list above asks only for some text, since a word such as OK may rightly stay the same.
        for (const std::string_view text : {"Player-1 Winner!", "Player-2 Winner!", "No Winners!", "&Exit"})
            EXPECT_NE(catalogue.translate(text), text) << text;
        // The marks, the empty text, the About letter and anything unknown are shown as they are.
        for (const std::string_view text : {"X", "O", "", "Player-1 Play with - X", "www.tolmar.example", "Nonsense"})
            EXPECT_EQ(catalogue.translate(text), text) << text;
        // Strictly ascending by the English text, so a duplicate entry fails as well as one out of
        // order.
        for (std::size_t i = 1; i < catalogue.translations.size(); ++i)
            EXPECT_LT(catalogue.translations[i - 1].english, catalogue.translations[i].english);
    }
    EXPECT_EQ(catalogueFor("en"), nullptr);
    // The lookup by name does not widen to a region: pt finds nothing although pt_BR has a
    // catalogue.
    EXPECT_EQ(catalogueFor("pt"), nullptr);
    // Spot checks on real wording; the & that marks the menu's access key has to survive
    // translation.
    EXPECT_EQ(catalogueFor("de")->translate("&New Game"), "&Neues Spiel");
    EXPECT_EQ(catalogueFor("ru")->translate("No Winners!"), "Ничья!");
}

} // namespace
} // namespace vantrel::translations
