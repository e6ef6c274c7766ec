// The page's catalogue in place of the tables the other run times carry: the
// module holds no translation, and the page fetches the one catalogue of the
// player's language (ui/web/CMakeLists.txt writes them from po/*.po), so that
// an English page downloads none.

#include "po/catalogue.h"
#include "ui/web/page_calls.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::translations {

namespace {

// The page's catalogue as page_catalogue gives it: its language, then each
// English text and its translation, every one ended by a zero byte. What is
// not that (an odd count, texts out of order) is no catalogue: English.
std::vector<Catalogue> pageCatalogues()
{
    constexpr std::string_view fault = "the catalogue of the page's language is not one, so the game speaks English";
    static std::string text;
    static std::vector<Translation> translations;
    text.assign(page_catalogue(nullptr, 0), '\0');
    page_catalogue(text.data(), text.size() + 1);
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        parts.push_back(std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
    if (parts.empty() || parts.size() % 2 == 0) {
        if (!parts.empty())
            page_log(fault.data(), fault.size());
        return {};
    }
    for (std::size_t at = 1; at < parts.size(); at += 2)
        translations.push_back({parts[at], parts[at + 1]});
    const auto byEnglish = [](const Translation& a, const Translation& b) { return a.english < b.english; };
    if (!std::is_sorted(translations.begin(), translations.end(), byEnglish)) {
        page_log(fault.data(), fault.size());
        translations.clear();
        return {};
    }
    return {Catalogue{parts.front(), translations}};
}

} // namespace

std::span<const Catalogue> catalogues()
{
    static const std::vector<Catalogue> all = pageCatalogues();
    return all;
}

} // namespace vantrel::translations
