#pragma once

// What the game throws when something fails that the player is to be told of,
// its message naming what failed. Not one of the standard library's exception
// classes: those keep their message in a second kind of string of their own,
// whose code alone would be a fifth of Vantrel.exe.

#include <exception>
#include <string>
#include <utility>

namespace vantrel {

class Failure : public std::exception {
public:
    explicit Failure(std::string what) : m_what(std::move(what)) {}
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};

// Asked for a control its window's design does not have.
class NoSuchControl final : public Failure {
public:
    using Failure::Failure;
};

// Asked for a control as another kind than its design makes it, or before it is made.
class WrongKindOfControl final : public Failure {
public:
    using Failure::Failure;
};

} // namespace vantrel
