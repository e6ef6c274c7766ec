# Run by cpack once it has written its packages (CPACK_POST_BUILD_SCRIPTS):
# the .deb's ar members and the zip's entries carry what the builder's machine
# gave their files: modes with the group's and others' write permission under
# umask 002, and the builder's uid and gid in the zip. Each such archive is
# packed again, its entries in the same order with the same contents, as
# root's, without those write permissions, with the release's date.
find_program(VANTREL_BSDTAR bsdtar REQUIRED)

# The mode without the group's and others' write permission: 664 -> 644.
function(vantrel_without_shared_write mode out)
    string(LENGTH "${mode}" length)
    math(EXPR last "${length} - 1")
    math(EXPR group "${length} - 2")
    set(result "")
    foreach(position RANGE ${last})
        string(SUBSTRING "${mode}" ${position} 1 digit)
        if(position GREATER_EQUAL group AND digit MATCHES "^[2367]$")
            math(EXPR digit "${digit} - 2")
        endif()
        string(APPEND result "${digit}")
    endforeach()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.deb$")
        set(format arbsd)
    elseif(package MATCHES "\\.zip$")
        set(format zip)
    else()
        continue()
    endif()
    set(entries "${package}.entries")
    file(REMOVE_RECURSE "${entries}")
    file(MAKE_DIRECTORY "${entries}")
    execute_process(COMMAND "${VANTREL_BSDTAR}" -tf "${package}"
        OUTPUT_VARIABLE names OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${VANTREL_BSDTAR}" -cf - --format=mtree "--options=!all,type,mode" "@${package}"
        OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${VANTREL_BSDTAR}" -xf "${package}" -C "${entries}" COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" names "${names}")
    set(manifest "#mtree\n")
    foreach(name IN LISTS names)
        string(REGEX REPLACE "/$" "" path "${name}")
        if(NOT path MATCHES "^[A-Za-z0-9._/-]+$")
            message(FATAL_ERROR "unexpected entry ${name} in ${package}")
        endif()
        if(NOT listing MATCHES "(^|\n)(\\./)?${path} mode=([0-7]+) type=([a-z]+)")
            message(FATAL_ERROR "no mode for ${name} in ${package}")
        endif()
        set(type "${CMAKE_MATCH_4}")
        vantrel_without_shared_write("${CMAKE_MATCH_3}" mode)
        string(APPEND manifest "${path} type=${type} mode=${mode} uid=0 gid=0 time=$ENV{SOURCE_DATE_EPOCH}")
        if(type STREQUAL "file")
            string(APPEND manifest " contents=${path}")
        endif()
        string(APPEND manifest "\n")
    endforeach()
    file(WRITE "${entries}.mtree" "${manifest}")
    execute_process(COMMAND "${VANTREL_BSDTAR}" -cf "${package}.repacked" "--format=${format}" "@${entries}.mtree"
        WORKING_DIRECTORY "${entries}" COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME "${package}.repacked" "${package}")
    file(REMOVE_RECURSE "${entries}" "${entries}.mtree")
endforeach()
