/*
 * Words a failure for the player. clickFailure() joins the name from controlName() with the reason
 * from describe(), and failureSentence() sets such a reason between the fixed opening and closing.
 */
#include "ui/forms/failure_message.h"

#include "ui/forms/form_texts.h"

#include <algorithm>

namespace vantrel {

std::string controlName(const FormDesign& design, ControlId id, std::int16_t index)
{
    const auto control = std::find_if(design.controls.begin(), design.controls.end(), [&](const ControlDesign& record) {
        return record.id == id && record.index == index;
    });
    if (control != design.controls.end())
        return std::string(control->name) + (index == NotInArray ? "" : "(" + std::to_string(index) + ")");
    const auto item =
        std::find_if(design.menu.begin(), design.menu.end(), [&](const MenuDesign& record) { return record.id == id; });
    // Menu records have no index, so an id asked for with one falls through to its number.
    if (item != design.menu.end() && index == NotInArray)
        return std::string(item->name);
    return "control " + std::to_string(id);
}

std::string describe(const std::exception_ptr& error)
{
    try {
        // Rethrowing is how the held exception's type is reached; a null pointer or another type
        // ends at the last return.
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "an unknown error";
}

std::string failureSentence(std::string_view why)
{
    // One closing stop is dropped first, so "disk full." does not end in two.
    if (why.ends_with(FailureClosing))
        why.remove_suffix(FailureClosing.size());
    std::string sentence(translatedText(FailureOpening));
    sentence.append(why).append(FailureClosing);
    return sentence;
}

std::string clickFailure(const FormDesign& design, ControlId id, std::int16_t index, const std::exception_ptr& error)
{
    return "the click on " + controlName(design, id, index) + " of " + std::string(design.name) +
           " failed: " + describe(error);
}

} // namespace vantrel
