// The C++ library's verbose terminate handler writes the uncaught exception's
// demangled type to a console, which a program for the Windows GUI does not
// have; its demangler alone is a sixth of Vantrel.exe. Linked in its place,
// this one ends the program as std::abort does, after the run time has shown
// what it could.

#include <cstdlib>

namespace __gnu_cxx {

// NOLINTNEXTLINE(bugprone-reserved-identifier): the library's own name, which this one replaces.
[[noreturn]] void __verbose_terminate_handler()
{
    std::abort();
}

} // namespace __gnu_cxx
