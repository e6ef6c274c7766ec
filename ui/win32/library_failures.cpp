// The C++ library reports its own failures (a vector asked for an element past
// its end, a string grown past its largest size) through the functions below.
// Its versions throw its exception classes, which keep their message in a
// second kind of string whose code is a fifth of Vantrel.exe; linked in their
// place, these throw the same kinds of exception where they carry no message,
// and otherwise one that says the library's own words, its figures left out
// (formatting them would bring the C library's printf). The game only ever
// catches them as std::exception, to say what failed.

#include <exception>
#include <new>
#include <typeinfo>

namespace {

class LibraryFailure final : public std::exception {
public:
    explicit LibraryFailure(const char* what) : m_what(what) {}
    const char* what() const noexcept override { return m_what; }

private:
    const char* m_what;
};

} // namespace

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the library's own names
namespace std {

[[noreturn]] void __throw_bad_exception()
{
    throw bad_exception();
}
[[noreturn]] void __throw_bad_alloc()
{
    throw bad_alloc();
}
[[noreturn]] void __throw_bad_array_new_length()
{
    throw bad_array_new_length();
}
[[noreturn]] void __throw_bad_cast()
{
    throw bad_cast();
}
[[noreturn]] void __throw_bad_typeid()
{
    throw bad_typeid();
}
[[noreturn]] void __throw_logic_error(const char* what)
{
    throw LibraryFailure(what);
}
[[noreturn]] void __throw_domain_error(const char* what)
{
    throw LibraryFailure(what);
}
[[noreturn]] void __throw_invalid_argument(const char* what)
{
    throw LibraryFailure(what);
}
[[noreturn]] void __throw_length_error(const char* what)
{
    throw LibraryFailure(what);
}
[[noreturn]] void __throw_out_of_range(const char* what)
{
    throw LibraryFailure(what);
}
[[noreturn]] void __throw_out_of_range_fmt(const char* format, ...)
{
    throw LibraryFailure(format);
}
[[noreturn]] void __throw_runtime_error(const char* what)
{
    throw LibraryFailure(what);
}
[[noreturn]] void __throw_range_error(const char* what)
{
    throw LibraryFailure(what);
}
[[noreturn]] void __throw_overflow_error(const char* what)
{
    throw LibraryFailure(what);
}
[[noreturn]] void __throw_underflow_error(const char* what)
{
    throw LibraryFailure(what);
}

} // namespace std
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
