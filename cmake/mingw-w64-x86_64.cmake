# Cross-compiles the game for 64-bit Windows with Debian's MinGW-w64 toolchain
# (packages g++-mingw-w64-x86-64-win32 and binutils-mingw-w64-x86-64):
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingwTriplet x86_64-w64-mingw32)
# The win32 flavour: its C++ run time sits on Windows' own threads, where the
# posix one links a 26 KB pthread library into every program. Nothing here
# starts a thread.
set(CMAKE_C_COMPILER ${mingwTriplet}-gcc-win32)
set(CMAKE_CXX_COMPILER ${mingwTriplet}-g++-win32)
set(CMAKE_RC_COMPILER ${mingwTriplet}-windres)
set(CMAKE_OBJDUMP ${mingwTriplet}-objdump CACHE FILEPATH "The target's objdump")

set(CMAKE_FIND_ROOT_PATH /usr/${mingwTriplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's MinGW compilers protect the stack by default; the link then needs
# the protector's library, which only this flag brings in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fstack-protector-strong -Wl,--gc-sections")
# The program leaves out the functions nothing calls.
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
