/*
 * Runs the chosen cases one after another, giving each a fresh Checks that collects failures as
 * text. An ordinary failed check lets the case go on, while a fatal one is recorded and then
 * thrown as Fatal to unwind it. Both runCases and waitForVerdict catch Fatal without recording it
 * again.
 */
#include "tests/win32/harness.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

namespace vantrel::win32test {

// The location is the caller's, passed down from the default arguments in the header.
void Checks::fail(const std::string& text, std::source_location where)
{
    m_failures.push_back(std::string(where.file_name()) + ":" + std::to_string(where.line()) + ": " + text);
}

void Checks::check(bool condition, std::string_view what, std::source_location where)
{
    if (!condition)
        fail(std::string(what), where);
}

void Checks::fatal(std::string_view what, std::source_location where)
{
    fail(std::string(what), where);
    throw Fatal(std::string(what));
}

// Each round judges into a cleared private Checks, so failures of early rounds do not reach the
// case. A verdict that records nothing passes.
bool waitForVerdict(Checks& checks, const std::function<void(Checks&)>& verdict, std::chrono::milliseconds timeout,
                    std::string_view what)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    Checks last;
    for (;;) {
        last.clear();
        try {
            verdict(last);
        } catch (const Fatal&) {
            // recorded in last
        }
        if (last.failures().empty())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    checks.check(false, "never came whole: " + std::string(what));
    checks.adopt(last);
    return false;
}

int runCases(std::span<const TestCase> cases, const Options& options, std::string_view filter)
{
    int passed = 0;
    int failed = 0;
    for (const TestCase& test : cases) {
        // An empty filter is found in every name, so it selects all cases.
        if (test.name.find(filter) == std::string_view::npos)
            continue;
        Checks checks;
        Context context{options, checks};
        const auto start = std::chrono::steady_clock::now();
        try {
            test.run(context);
        } catch (const Fatal&) {
            // already recorded
        } catch (const std::exception& error) {
            checks.check(false, std::string("exception: ") + error.what());
        }
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        const bool ok = checks.failures().empty();
        // The name is a string_view, which need not end in a null, so its length is given.
        std::printf("[%s] %.*s (%lld ms)\n", ok ? "  OK  " : " FAIL ", static_cast<int>(test.name.size()),
                    test.name.data(), static_cast<long long>(elapsed.count()));
        for (const std::string& failure : checks.failures())
            std::printf("    %s\n", failure.c_str());
        // Flushed per case, so finished results are visible even if a later case hangs.
        std::fflush(stdout);
        (ok ? passed : failed) += 1;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    // A filter that matches no case returns 1, so a mistyped name does not count as success.
    return passed + failed == 0 ? 1 : failed;
}

} // namespace vantrel::win32test
