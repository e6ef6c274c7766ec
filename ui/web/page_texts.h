#pragma once

// The texts of the page's own that the module gives it in the player's
// language. What the page says before the module has started comes from
// the catalogues too, by page_texts.py.

#include <string_view>

namespace vantrel::web {

// The button beside the page's line about its address, which takes the line away.
inline constexpr std::string_view DismissCaption = "Dismiss";

} // namespace vantrel::web
