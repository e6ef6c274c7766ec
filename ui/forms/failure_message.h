#pragma once

// What the player reads when a handler fails: one sentence naming the control
// as the window's design names it ("the click on Command1(4) of Form1 failed:
// why"), the same in every run time.

#include "ui/forms/form_design.h"

#include <exception>
#include <string>
#include <string_view>

namespace vantrel {

// A control or menu item by its design name, with its index in a control
// array: "Command1(4)", "mnuGNew"; "control 7" for an id the design lacks.
std::string controlName(const FormDesign& design, ControlId id, std::int16_t index);

// What an escaped exception says of itself.
std::string describe(const std::exception_ptr& error);

// What the player reads, in every run time, when the program must end because
// of `why`: "Vantrel must end: why."
// The opening is translated; `why`, the program's own account, is not.
inline constexpr std::string_view FailureOpening = "Vantrel must end: ";
inline constexpr std::string_view FailureClosing = ".";
std::string failureSentence(std::string_view why);

// What a run time that stays on screen once the game has ended (the page)
// says then, and its button that starts the game again.
inline constexpr std::string_view EndedSentence = "The game has ended.";
inline constexpr std::string_view PlayAgainCaption = "Play again";

std::string clickFailure(const FormDesign& design, ControlId id, std::int16_t index, const std::exception_ptr& error);

} // namespace vantrel
