#include "ui/web/page.h"

#include "ui/web/page_calls.h"

namespace vantrel::web {

Element Element::body()
{
    return Element{0};
}

Element Element::append(std::string_view tag) const
{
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
    page_set_flag(m_handle, static_cast<int>(flag), on ? 1 : 0);
}

void Element::deliverClicks(int form, int id, int index) const
{
    page_listen(m_handle, form, id, index);
}

void Element::attach(Behaviour behaviour, int form) const
{
    page_attach(m_handle, static_cast<int>(behaviour), form);
}

void Element::print(std::string_view text, int top, int lineHeight, int maxWidth) const
{
    page_print(m_handle, text.data(), text.size(), top, lineHeight, maxWidth);
}

std::string pageQuery()
{
    std::string query(page_query(nullptr, 0), '\0');
    page_query(query.data(), query.size() + 1);
    return query;
}

void setDocumentTitle(std::string_view title)
{
    page_set_title(title.data(), title.size());
}

void endPage()
{
    page_end();
}

void failPage(std::string_view message)
{
    page_fail(message.data(), message.size());
}

} // namespace vantrel::web
