#pragma once

// The page as the run time sees it: elements it makes, texts and attributes it
// sets. Everything the run time puts on the page goes through here.

#include "ui/forms/choice_store.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::web {

enum class Flag : std::uint8_t { Hidden, Disabled };

// How the page makes an element behave beyond what HTML gives it.
enum class Behaviour : std::uint8_t {
    MenuBar,    // opens its menus by mouse and keyboard
    ToolWindow, // dragged by its title bar, its close box pressed
    FitText,    // text shrinks until it fits the element
};

class Element {
public:
    static Element body();
    // The page's one polite live region.
    static Element liveRegion();

    // A new element, the last child of this one or in front of `before`.
    Element append(std::string_view tag) const;
    Element insertBefore(std::string_view tag, Element before) const;

    void setText(std::string_view text) const;
    void setAttribute(std::string_view name, std::string_view value) const;
    void setStyle(std::string_view property, std::string_view value) const;
    void setFlag(Flag flag, bool on) const;
    // Says a sentence in this live region, after what it said earlier in the same event.
    void speak(std::string_view sentence) const;
    // A click (or a key that presses it) is delivered as vantrel_click(form, id, index).
    void deliverClicks(int form, int id, int index) const;
    // A click (or a key that presses it) is delivered as the menu command vantrel_command(form, id).
    void deliverCommands(int form, int id) const;
    void attach(Behaviour behaviour, int form = -1) const;
    // While the focus is in this window, the chord is delivered as vantrel_key(form, binding).
    void bindKey(std::string_view keyNames, int form, int binding) const;
    bool hasFocus() const;
    void focus() const;
    // A window's box on the page, measured as it would be shown, and its move to a place.
    std::array<int, 4> windowBox() const;
    void placeWindow(int left, int top) const;
    // Draws one line of text into this canvas, in the font and colour of its style.
    void print(std::string_view text, int top, int lineHeight, int maxWidth) const;

    int handle() const { return m_handle; }

private:
    explicit Element(int handle) : m_handle(handle) {}
    int m_handle;
};

void setDocumentTitle(std::string_view title);
// The language the page speaks, as the catalogues name it ("pt_BR"), so that a screen reader takes its voice.
void setDocumentLanguage(std::string_view language);
// The viewport on the page: left, top, width, height.
std::array<int, 4> viewport();
// What the page says once the game has ended, and its button that starts it again.
void setEnding(std::string_view sentence, std::string_view again);
// The sentence the page says, as before + why + after, for a failure it catches itself.
void setFailureSentence(std::string_view before, std::string_view after);
// The query of the page's address, without its "?".
std::string pageQuery();
// The page shrinks a text that does not fit by the form library's search (ui/forms/text_fit.h).
void setTextFit();
// The game is over for good: the page says so and delivers nothing more.
void endPage();
void failPage(std::string_view message);
// One line for whoever reads the browser's console; the player sees nothing of it.
void logToConsole(std::string_view line);
// A line for the player beside the game, read out by a screen reader, until they dismiss it with its button.
void showNotice(std::string_view line, std::string_view dismiss);

// The player's choices in the browser's own storage for the page.
class PageChoiceStore final : public ChoiceStore {
public:
    StoredChoices read() override;
    std::optional<std::string> keep(std::string_view name, std::string_view text) override;
};

} // namespace vantrel::web
