# Warnings and sanitizers, shared by every target of the game through vantrel_warnings.
add_library(vantrel_warnings INTERFACE)
if(MSVC)
    target_compile_options(vantrel_warnings INTERFACE /W4 /permissive-)
    if(VANTREL_WERROR)
        target_compile_options(vantrel_warnings INTERFACE /WX)
    endif()
else()
    target_compile_options(vantrel_warnings INTERFACE -Wall -Wextra -Wpedantic)
    # The hardening Debian builds its packages with; fortified functions need an optimised build.
    target_compile_options(vantrel_warnings INTERFACE -fstack-protector-strong
        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    if(VANTREL_WERROR)
        target_compile_options(vantrel_warnings INTERFACE -Werror)
    endif()
endif()

if(VANTREL_SANITIZE)
    add_compile_options(-fsanitize=${VANTREL_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${VANTREL_SANITIZE})
endif()
