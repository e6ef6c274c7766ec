/*
 * Finds a catalogue by its exact language name and a text by binary search within it.
 */
#include "po/catalogue.h"

#include <algorithm>

namespace vantrel::translations {

std::string_view Catalogue::translate(std::string_view english) const
{
    const auto found =
        std::lower_bound(translations.begin(), translations.end(), english,
                         [](const Translation& entry, std::string_view text) { return entry.english < text; });
    // lower_bound gives the first entry not less than the text, which may be a different text or
    // the end, hence both tests.
    return found != translations.end() && found->english == english ? found->translated : english;
}

const Catalogue* catalogueFor(std::string_view language)
{
    for (const Catalogue& catalogue : catalogues())
        if (catalogue.language == language)
            return &catalogue;
    return nullptr;
}

} // namespace vantrel::translations
