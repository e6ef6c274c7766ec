#pragma once

// The control operations: everything a window's code may do to its controls,
// and the colour values they take. A toolkit-free interface; a form run time
// (Qt, Win32, the web, a test fake) carries it out.

#include <cstdint>
#include <string_view>

namespace vantrel {

// A colour as the window designs write it: &H00BBGGRR for a literal colour,
// or, with the top bit set, the number of one of the window system's colours.
class Colour {
public:
    constexpr explicit Colour(std::uint32_t value) : m_value(value) {}

    constexpr std::uint32_t value() const { return m_value; }
    constexpr bool isSystem() const { return (m_value & systemBit) != 0; }
    constexpr std::uint8_t systemIndex() const { return static_cast<std::uint8_t>(m_value & 0xFF); }
    constexpr std::uint8_t red() const { return static_cast<std::uint8_t>(m_value & 0xFF); }
    constexpr std::uint8_t green() const { return static_cast<std::uint8_t>((m_value >> 8) & 0xFF); }
    constexpr std::uint8_t blue() const { return static_cast<std::uint8_t>((m_value >> 16) & 0xFF); }

    friend constexpr bool operator==(Colour, Colour) = default;

private:
    static constexpr std::uint32_t systemBit = 0x80000000U;
    std::uint32_t m_value;
};

// The window system's colours the game names.
enum class SystemColour : std::uint8_t {
    Window = 5,
    WindowText = 8,
    ButtonFace = 15,
    GrayText = 17,
    ButtonText = 18,
};

constexpr Colour systemColour(SystemColour colour)
{
    return Colour{0x80000000U | static_cast<std::uint32_t>(colour)};
}

inline constexpr Colour ButtonFace{0x8000000FU};

static_assert(ButtonFace == systemColour(SystemColour::ButtonFace));

class CommandButton {
public:
    virtual void setCaption(std::string_view text) = 0;
    virtual void setBackColour(Colour colour) = 0;
    virtual void setEnabled(bool enabled) = 0;

protected:
    ~CommandButton() = default;
};

class Label {
public:
    virtual void setCaption(std::string_view text) = 0;
    virtual void setVisible(bool visible) = 0;

protected:
    ~Label() = default;
};

// An item of a window's menu: greyed or not, and for a check or radio item, checked or not.
class MenuItem {
public:
    virtual void setEnabled(bool enabled) = 0;
    virtual void setChecked(bool checked) = 0;

protected:
    ~MenuItem() = default;
};

class Image {
public:
    virtual void setVisible(bool visible) = 0;

protected:
    ~Image() = default;
};

class Form {
public:
    virtual void setVisible(bool visible) = 0;
    // Draws one line of text at the current text position and moves it to the next line.
    virtual void print(std::string_view text) = 0;

protected:
    ~Form() = default;
};

class Program {
public:
    // Closes every window and ends the process's event loop; no event is delivered afterwards.
    virtual void end() = 0;

protected:
    ~Program() = default;
};

} // namespace vantrel
