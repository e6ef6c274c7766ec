/*
 * Passes the program's requests to the page through the page_ functions, and brings its answers
 * back as C++ values. An Element holds an integer handle, which most of its methods hand on with
 * their arguments. Strings go out as pointer and length, so a view needs no terminator. Texts come
 * back through pageText, which the query and the stored choices share.
 */
#include "ui/web/page.h"

#include "ui/web/page_calls.h"

namespace vantrel::web {

namespace {

// A text the page gives as page_query does: first asked for its size, then written out.
template <typename Write>
std::string pageText(Write write)
{
    // The first call yields the length without the terminator, the second gets room for it: a text
    // of 5 characters is written with a capacity of 6, the last byte being the string's own
    // terminator. The text must not change between the two calls.
    std::string text(write(nullptr, 0), '\0');
    write(text.data(), text.size() + 1);
    return text;
}

// From 0 up, `at` picks a stored choice, with part 0 its name and part 1 its text; -1 fetches the
// message for a read or keep that did not succeed.
std::string storedText(int at, int part)
{
    return pageText([&](char* buffer, std::size_t capacity) { return page_store_text(at, part, buffer, capacity); });
}

} // namespace

Element Element::body()
{
    // Handle 0 stands for the body, so it needs no call to the page.
    return Element{0};
}

Element Element::liveRegion()
{
    return Element{page_live_region()};
}

Element Element::append(std::string_view tag) const
{
    // The -1 takes the place of a sibling's handle: with none to stand before, the new element
    // goes last.
    return Element{page_create(m_handle, tag.data(), tag.size(), -1)};
}

Element Element::insertBefore(std::string_view tag, Element before) const
{
    return Element{page_create(m_handle, tag.data(), tag.size(), before.m_handle)};
}

void Element::setText(std::string_view text) const
{
    page_set_text(m_handle, text.data(), text.size());
}

void Element::setAttribute(std::string_view name, std::string_view value) const
{
    page_set_attribute(m_handle, name.data(), name.size(), value.data(), value.size());
}

void Element::setStyle(std::string_view property, std::string_view value) const
{
    page_set_style(m_handle, property.data(), property.size(), value.data(), value.size());
}

void Element::setFlag(Flag flag, bool on) const
{
    switch (flag) {
    case Flag::Hidden: page_set_hidden(m_handle, on ? 1 : 0); break;
    case Flag::Disabled: page_set_disabled(m_handle, on ? 1 : 0); break;
    }
}

void Element::speak(std::string_view sentence) const
{
    page_speak(m_handle, sentence.data(), sentence.size());
}

void Element::deliverClicks(int form, int id, int index) const
{
    page_listen(m_handle, form, id, index);
}

void Element::deliverCommands(int form, int id) const
{
    page_listen_command(m_handle, form, id);
}

void Element::attach(Behaviour behaviour, int form) const
{
    // Only the tool window makes use of `form`; the other behaviours ignore it.
    switch (behaviour) {
    case Behaviour::MenuBar: page_attach_menu_bar(m_handle); break;
    case Behaviour::ToolWindow: page_attach_tool_window(m_handle, form); break;
    case Behaviour::FitText: page_attach_fit_text(m_handle); break;
    }
}

void Element::bindKey(std::string_view keyNames, int form, int binding) const
{
    page_bind_key(m_handle, keyNames.data(), keyNames.size(), form, binding);
}

bool Element::hasFocus() const
{
    return page_has_focus(m_handle) != 0;
}

void Element::focus() const
{
    page_focus(m_handle);
}

std::array<int, 4> Element::windowBox() const
{
    // The page fills in the four numbers through the pointer, so the array must keep room for
    // four.
    std::array<int, 4> box{};
    page_window_box(m_handle, box.data());
    return box;
}

void Element::placeWindow(int left, int top) const
{
    page_place_window(m_handle, left, top);
}

void Element::print(std::string_view text, int top, int lineHeight, int maxWidth) const
{
    page_print(m_handle, text.data(), text.size(), top, lineHeight, maxWidth);
}

std::string pageQuery()
{
    return pageText(page_query);
}

void setDocumentLanguage(std::string_view language)
{
    // Works on a copy, as the view's characters can't be changed: "pt_BR" becomes "pt-BR", the
    // form language tags take, and an empty language becomes "en".
    std::string tag(language.empty() ? std::string_view("en") : language);
    for (char& c : tag)
        if (c == '_')
            c = '-';
    page_set_language(tag.data(), tag.size());
}

void setDocumentTitle(std::string_view title)
{
    page_set_title(title.data(), title.size());
}

std::array<int, 4> viewport()
{
    std::array<int, 4> box{};
    page_viewport(box.data());
    return box;
}

void setEnding(std::string_view sentence, std::string_view again)
{
    page_set_ending(sentence.data(), sentence.size(), again.data(), again.size());
}

void setFailureSentence(std::string_view before, std::string_view after)
{
    page_set_failure_sentence(before.data(), before.size(), after.data(), after.size());
}

void setTextFit()
{
    page_set_text_fit();
}

void endPage()
{
    page_end();
}

void failPage(std::string_view message)
{
    page_fail(message.data(), message.size());
}

void logToConsole(std::string_view line)
{
    page_log(line.data(), line.size());
}

void showNotice(std::string_view line, std::string_view dismiss)
{
    page_notice(line.data(), line.size(), dismiss.data(), dismiss.size());
}

StoredChoices PageChoiceStore::read()
{
    const int count = page_store_read();
    // A negative count means the read failed, and the message goes back with no choices; 0 is a
    // successful read of an empty store.
    if (count < 0)
        return {{}, storedText(-1, 0)};
    StoredChoices stored;
    for (int at = 0; at < count; ++at)
        stored.choices.push_back({storedText(at, 0), storedText(at, 1)});
    return stored;
}

std::optional<std::string> PageChoiceStore::keep(std::string_view name, std::string_view text)
{
    // Nonzero means the choice was kept, so an empty optional is the success and a string the
    // reason for failure.
    if (page_store_keep(name.data(), name.size(), text.data(), text.size()) != 0)
        return std::nullopt;
    return storedText(-1, 0);
}

} // namespace vantrel::web
