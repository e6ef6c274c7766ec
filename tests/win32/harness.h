#pragma once

// A small test harness for the programs that run under Wine: named cases in
// tables, checks that record what differed, and the closing tally.

#include <chrono>
#include <functional>
#include <source_location>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vantrel::win32test {

// What the driver was told on its command line.
struct Options {
    std::wstring game;      // Vantrel.exe
    std::wstring icon;      // the .ico its icon was made from
    std::wstring photo;     // the About photograph as a .bmp file
    std::wstring grab;      // a program that writes a picture of the X screen, or empty
    std::wstring installer; // Vantrel-VERSION-setup.exe, for the suites that run it
    std::string scratch;    // a host folder for the pictures it writes
    int dpi = 96;           // the dpi the prefix was set to
};

// A check that the rest of a case cannot go on without.
class Fatal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Checks {
public:
    void check(bool condition, std::string_view what, std::source_location where = std::source_location::current());

    template <typename T, typename U>
    void equal(const T& actual, const U& expected, std::string_view what,
               std::source_location where = std::source_location::current())
    {
        if (actual == expected)
            return;
        std::ostringstream text;
        text << what << ": got " << show(actual) << ", expected " << show(expected);
        fail(text.str(), where);
    }

    [[noreturn]] void fatal(std::string_view what, std::source_location where = std::source_location::current());
    void require(bool condition, std::string_view what, std::source_location where = std::source_location::current())
    {
        if (!condition)
            fatal(what, where);
    }

    const std::vector<std::string>& failures() const { return m_failures; }
    void clear() { m_failures.clear(); }
    // Takes over the failures another set of checks recorded.
    void adopt(const Checks& other)
    {
        m_failures.insert(m_failures.end(), other.m_failures.begin(), other.m_failures.end());
    }

private:
    template <typename T>
    static std::string show(const T& value)
    {
        std::ostringstream text;
        if constexpr (std::is_convertible_v<T, std::string_view>)
            text << '"' << std::string_view(value) << '"';
        else if constexpr (std::is_same_v<T, bool>)
            text << (value ? "true" : "false");
        else
            text << value;
        return text.str();
    }
    void fail(const std::string& text, std::source_location where);

    std::vector<std::string> m_failures;
};

struct Context {
    const Options& options;
    Checks& checks;
};

struct TestCase {
    std::string_view name;
    void (*run)(Context&);
};

// Judges a state again and again, every 20 ms, until it passes the whole
// verdict or the time is up; true if it passed. When it never did, the
// failures of the last judgement are recorded, with what never came.
bool waitForVerdict(Checks& checks, const std::function<void(Checks&)>& verdict, std::chrono::milliseconds timeout,
                    std::string_view what);

// Runs the cases whose names contain `filter`, prints one line each and the
// tally, and returns the number that failed.
int runCases(std::span<const TestCase> cases, const Options& options, std::string_view filter);

// The suites.
std::span<const TestCase> playCases();
std::span<const TestCase> windowCases();
std::span<const TestCase> aboutCases();
std::span<const TestCase> exitCases();
std::span<const TestCase> resourceCases();
std::span<const TestCase> screenCases();
std::span<const TestCase> accessibleCases();
std::span<const TestCase> installedCases();
std::span<const TestCase> runningCases();
std::span<const TestCase> translatedCases();
std::span<const TestCase> choiceCases();
std::span<const TestCase> optionCases();
std::span<const TestCase> menuCases();

} // namespace vantrel::win32test
