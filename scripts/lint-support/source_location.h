// scripts/lint has clang-tidy read the files of a build on GCC's C++ library
// with this one included first. libstdc++ 12 builds std::source_location on a
// builtin that clang 14 does not have, so there its <source_location> declares
// nothing; in its place clang-tidy sees a type of the same shape (constexpr,
// not consteval: clang 14 refuses a consteval call in a default argument).
// The compilers never see this file.
#pragma once

#if defined(__clang__) && __has_include(<bits/c++config.h>) && !__has_builtin(__builtin_source_location)
#define _GLIBCXX_SRCLOC 1
namespace std {
struct source_location {
    static constexpr source_location current() noexcept { return {}; }
    [[nodiscard]] constexpr unsigned line() const noexcept { return 0; }
    [[nodiscard]] constexpr unsigned column() const noexcept { return 0; }
    [[nodiscard]] constexpr const char* file_name() const noexcept { return m_file; }
    [[nodiscard]] constexpr const char* function_name() const noexcept { return m_file; }

private:
    const char* m_file = "";
};
} // namespace std
#endif
