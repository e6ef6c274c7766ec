# Run by cpack once it has written its packages (CPACK_POST_BUILD_SCRIPTS):
# the .deb's ar members, the folders of its data and control archives, and the
# zip's entries carry what the builder's machine gave their files: modes after
# the builder's umask (0700 folders under umask 077, group-writable files under
# 002), and the builder's uid and gid in the zip. Each such archive is packed
# again, its entries in the same order with the same contents, as root's, with
# the release's date, and with the modes a package is expected to have whatever
# the umask: 0755 for a folder and an executable, 0644 for any other file.
find_program(VANTREL_BSDTAR bsdtar REQUIRED)

# The mode of an entry of the given type: 0755 for a folder or a file that
# someone may execute, 0644 otherwise.
function(vantrel_standard_mode type mode out)
    string(LENGTH "${mode}" length)
    math(EXPR start "${length} - 3")
    string(SUBSTRING "${mode}" ${start} 3 permissions)
    if(type STREQUAL "dir" OR permissions MATCHES "[1357]")
        set(${out} 0755 PARENT_SCOPE)
    else()
        set(${out} 0644 PARENT_SCOPE)
    endif()
endfunction()

# Packs ARCHIVE again in FORMAT (and FILTER: none or gzip), in place.
function(vantrel_repack archive format filter)
    set(entries "${archive}.entries")
    file(REMOVE_RECURSE "${entries}")
    file(MAKE_DIRECTORY "${entries}")
    execute_process(COMMAND "${VANTREL_BSDTAR}" -tf "${archive}"
        OUTPUT_VARIABLE names OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${VANTREL_BSDTAR}" -cf - --format=mtree "--options=!all,type,mode" "@${archive}"
        OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${VANTREL_BSDTAR}" -xf "${archive}" -C "${entries}" COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" names "${names}")
    set(manifest "#mtree\n")
    foreach(name IN LISTS names)
        string(REGEX REPLACE "/$" "" path "${name}")
        if(NOT path MATCHES "^[A-Za-z0-9._/-]+$")
            message(FATAL_ERROR "unexpected entry ${name} in ${archive}")
        endif()
        string(REGEX REPLACE "^\\./" "" bare "${path}")
        string(REPLACE "." "\\." pattern "${bare}")
        if(NOT listing MATCHES "(^|\n)(\\./)?${pattern} mode=([0-7]+) type=([a-z]+)")
            message(FATAL_ERROR "no mode for ${name} in ${archive}")
        endif()
        set(type "${CMAKE_MATCH_4}")
        set(found_mode "${CMAKE_MATCH_3}")
        if(NOT type MATCHES "^(file|dir)$")
            message(FATAL_ERROR "${name} in ${archive} is a ${type}, neither a file nor a folder")
        endif()
        vantrel_standard_mode("${type}" "${found_mode}" mode)
        # A folder keeps its trailing slash, as the archive named it.
        set(entry "${path}")
        if(type STREQUAL "dir" AND name MATCHES "/$")
            set(entry "${path}/")
        endif()
        string(APPEND manifest "${entry} type=${type} mode=${mode} uid=0 gid=0 uname=root gname=root"
            " time=$ENV{SOURCE_DATE_EPOCH}")
        if(type STREQUAL "file")
            string(APPEND manifest " contents=${path}")
        endif()
        string(APPEND manifest "\n")
    endforeach()
    file(WRITE "${entries}.mtree" "${manifest}")
    set(compression "")
    if(filter STREQUAL "gzip")
        # No time in the gzip header, as CPack writes it.
        set(compression --gzip "--options=gzip:!timestamp")
    endif()
    execute_process(COMMAND "${VANTREL_BSDTAR}" -cf "${archive}.repacked" "--format=${format}" ${compression}
        "@${entries}.mtree"
        WORKING_DIRECTORY "${entries}" COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME "${archive}.repacked" "${archive}")
    file(REMOVE_RECURSE "${entries}" "${entries}.mtree")
endfunction()

# CPack goes on when this script fails, and would hand out the package as it
# was: the package is taken away while it is packed again, so that a failure
# here leaves none for CPack to copy, and it fails too.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.(deb|zip)$")
        file(RENAME "${package}" "${package}.unfinished")
    endif()
endforeach()

foreach(finished IN LISTS CPACK_PACKAGE_FILES)
    set(package "${finished}.unfinished")
    if(finished MATCHES "\\.deb$")
        # The data and control archives first, inside the ar archive's members.
        set(members "${package}.members")
        file(REMOVE_RECURSE "${members}")
        file(MAKE_DIRECTORY "${members}")
        execute_process(COMMAND "${VANTREL_BSDTAR}" -xf "${package}" -C "${members}" COMMAND_ERROR_IS_FATAL ANY)
        file(GLOB archives "${members}/*.tar*")
        foreach(archive IN LISTS archives)
            if(NOT archive MATCHES "/(control|data)\\.tar\\.gz$")
                message(FATAL_ERROR "unexpected member ${archive} in ${package}: CPack was to gzip its archives")
            endif()
            vantrel_repack("${archive}" gnutar gzip)
        endforeach()
        # The ar archive's members as they were, with the repacked archives in them.
        execute_process(COMMAND "${VANTREL_BSDTAR}" -tf "${package}"
            OUTPUT_VARIABLE names OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        string(REPLACE "\n" ";" names "${names}")
        set(manifest "#mtree\n")
        foreach(name IN LISTS names)
            if(NOT name MATCHES "^[A-Za-z0-9._-]+$")
                message(FATAL_ERROR "unexpected member ${name} in ${package}")
            endif()
            string(APPEND manifest "${name} type=file mode=0644 uid=0 gid=0 time=$ENV{SOURCE_DATE_EPOCH}"
                " contents=${name}\n")
        endforeach()
        file(WRITE "${members}.mtree" "${manifest}")
        execute_process(COMMAND "${VANTREL_BSDTAR}" -cf "${package}.repacked" --format=arbsd "@${members}.mtree"
            WORKING_DIRECTORY "${members}" COMMAND_ERROR_IS_FATAL ANY)
        file(RENAME "${package}.repacked" "${package}")
        file(REMOVE_RECURSE "${members}" "${members}.mtree")
    elseif(finished MATCHES "\\.zip$")
        vantrel_repack("${package}" zip none)
    else()
        continue()
    endif()
    file(RENAME "${package}" "${finished}")
endforeach()
