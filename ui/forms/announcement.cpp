/*
 * Gathers the texts that one event changes and joins them into a single string of sentences.
 * Changes, added sentences and a replacement collect in three members after begin(); end() picks
 * what is said, then empties all three. A change is known by the address of its control's design
 * record, so that record must stay in place until end().
 */
#include "ui/forms/announcement.h"

#include "ui/forms/accessible_names.h"

#include <algorithm>

namespace vantrel {

namespace {

// "Top left cell: X" and "Player-2" become "Top left cell: X. Player-2."
std::string sentence(std::string text)
{
    // The text must hold a character for back() to read; add() and the tests in end() keep empty
    // ones out.
    const char last = text.back();
    if (last != '.' && last != '!' && last != '?')
        text += '.';
    return text;
}

} // namespace

void Announcement::begin()
{
    m_changes.clear();
    m_added.clear();
    m_instead.clear();
}

void Announcement::sayInstead(std::string_view text)
{
    m_instead = text;
}

void Announcement::add(std::string_view text)
{
    if (!text.empty())
        m_added.emplace_back(text);
}

void Announcement::changed(const ControlDesign& control, std::string_view caption)
{
    if (control.announce == Announce::Never)
        return;
    std::string text;
    // An emptied caption is recorded as empty text, so it cancels an earlier text of the same
    // control.
    if (!caption.empty())
        text = control.kind == ControlKind::Label ? std::string(caption) : accessibleName(control, caption);
    const auto found = std::find_if(m_changes.begin(), m_changes.end(),
                                    [&](const Change& change) { return change.control == &control; });
    if (found != m_changes.end())
        found->text = std::move(text);
    else
        m_changes.push_back({&control, std::move(text)});
}

std::string Announcement::end()
{
    // A headline is news enough: whose turn it would be goes unsaid.
    const bool headline = std::any_of(m_changes.begin(), m_changes.end(), [](const Change& change) {
        return change.control->announce == Announce::Headline && !change.text.empty();
    });
    std::string said = m_instead.empty() ? std::string() : sentence(m_instead);
    for (Change& change : m_changes) {
        // With Status "Player-2" and Headline "Draw" both changed, only "Draw." is said; added
        // sentences still follow.
        if (!m_instead.empty() || change.text.empty() || (headline && change.control->announce == Announce::Status))
            continue;
        if (!said.empty())
            said += ' ';
        said += sentence(std::move(change.text));
    }
    for (std::string& text : m_added) {
        if (!said.empty())
            said += ' ';
        said += sentence(std::move(text));
    }
    m_changes.clear();
    m_added.clear();
    m_instead.clear();
    return said;
}

} // namespace vantrel
