#pragma once

// The numbers by which Windows knows the game's windows: the id of every child
// window and menu command, taken from its design record, and the resources the
// program carries. Toolkit-free, so that a program driving the game finds the
// same controls by the same numbers.

#include "ui/forms/form_design.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vantrel::win32 {

// Room for a control array of up to 99 elements behind every design id; the
// largest id stays far below the 16 bits a WM_COMMAND carries.
inline constexpr int FirstControlId = 1000;
inline constexpr int IdsPerControl = 100;

constexpr int controlId(ControlId id, std::int16_t index = NotInArray)
{
    return FirstControlId + IdsPerControl * id + (index + 1);
}

struct DesignRecord {
    ControlId id;
    std::int16_t index;
    friend constexpr bool operator==(DesignRecord, DesignRecord) = default;
};

constexpr std::optional<DesignRecord> designRecordOf(int windowId)
{
    if (windowId < FirstControlId || windowId >= FirstControlId + IdsPerControl * 256)
        return std::nullopt;
    const int offset = windowId - FirstControlId;
    return DesignRecord{static_cast<ControlId>(offset / IdsPerControl),
                        static_cast<std::int16_t>(offset % IdsPerControl - 1)};
}

// The window's announcer, below every control's id.
inline constexpr int AnnouncementId = FirstControlId - 1;

// The commands of a window's accelerators, one for each binding of its key
// table, below the announcer and above the dialog manager's own ids.
inline constexpr int FirstKeyId = 100;
inline constexpr int KeyIds = AnnouncementId - FirstKeyId;

constexpr int keyCommandId(std::size_t binding)
{
    return FirstKeyId + static_cast<int>(binding);
}

constexpr std::optional<std::size_t> keyBindingOf(int commandId)
{
    if (commandId < FirstKeyId || commandId >= FirstKeyId + KeyIds)
        return std::nullopt;
    return static_cast<std::size_t>(commandId - FirstKeyId);
}

static_assert(keyBindingOf(keyCommandId(3)) == std::size_t{3} && !designRecordOf(keyCommandId(0)).has_value());
static_assert(!keyBindingOf(AnnouncementId).has_value() && !keyBindingOf(2).has_value());

static_assert(designRecordOf(controlId(3, 7)) == DesignRecord{3, 7});
static_assert(!designRecordOf(AnnouncementId).has_value());
static_assert(designRecordOf(controlId(11)) == DesignRecord{11, NotInArray});
static_assert(!designRecordOf(1).has_value());

// The resources, numbered as the resource scripts number them:
// resources/vantrel.rc and ui/win32/vantrel_win32.rc.
inline constexpr int ProgramIconResource = 1;
inline constexpr int PhotographResource = 2;
inline constexpr int ManifestResource = 1;

// The window class of every form.
inline constexpr wchar_t FormClassName[] = L"VantrelForm";

} // namespace vantrel::win32
