# Warnings for every target of the game through vantrel_warnings, the hardening
# of what ships through vantrel_hardening, and the sanitizers for the whole build.
add_library(vantrel_warnings INTERFACE)
if(MSVC)
    target_compile_options(vantrel_warnings INTERFACE /W4 /permissive-)
    if(VANTREL_WERROR)
        target_compile_options(vantrel_warnings INTERFACE /WX)
    endif()
else()
    target_compile_options(vantrel_warnings INTERFACE -Wall -Wextra -Wpedantic)
    if(VANTREL_WERROR)
        target_compile_options(vantrel_warnings INTERFACE -Werror)
    endif()
endif()

# The hardening Debian builds its packages with; fortified functions need an
# optimised build. Emscripten's C library has no stack guard to check against.
add_library(vantrel_hardening INTERFACE)
if(NOT MSVC AND NOT EMSCRIPTEN)
    target_compile_options(vantrel_hardening INTERFACE -fstack-protector-strong
        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()

if(VANTREL_SANITIZE)
    add_compile_options(-fsanitize=${VANTREL_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${VANTREL_SANITIZE})
endif()

# The same bytes from the same sources, wherever they are built: file names in
# debug information and in __FILE__ are recorded relative to the source folder
# and the build folder (the later map wins where the build folder lies inside
# the source folder), and Windows executables carry no link time.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT MSVC)
    add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=" "-ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/")
    if(MINGW)
        add_link_options(LINKER:--no-insert-timestamp)
    endif()
elseif(MSVC)
    # No time stamps in objects and executables; the debugging database keeps its paths.
    add_compile_options(/Brepro)
    add_link_options(/Brepro)
endif()

if(MINGW)
    # Most of Vantrel.exe is the C++ library, linked in statically: its
    # optimised builds are made for size.
    add_compile_options($<$<CONFIG:Release,RelWithDebInfo>:-Os>)
endif()
