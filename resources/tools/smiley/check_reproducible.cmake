# Runs the icon generator into an empty directory and compares every output
# byte for byte with the committed icon; any difference fails the test.
# Expects GENERATOR, OUTPUT_DIR and EXPECTED_DIR.

set(FILES
    smiley.ico
    smiley-16.png
    smiley-32.png
    smiley-48.png
    smiley-64.png
    smiley-128.png
    smiley-256.png)

foreach(variable GENERATOR OUTPUT_DIR EXPECTED_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_reproducible.cmake needs -D${variable}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
execute_process(COMMAND "${GENERATOR}" "${OUTPUT_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "make_smiley failed: ${result}")
endif()

set(differing "")
foreach(name IN LISTS FILES)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT_DIR}/${name}" "${EXPECTED_DIR}/${name}"
        RESULT_VARIABLE result
        OUTPUT_QUIET ERROR_QUIET)
    if(NOT result EQUAL 0)
        list(APPEND differing "${name}")
    endif()
endforeach()

file(GLOB written RELATIVE "${OUTPUT_DIR}" "${OUTPUT_DIR}/*")
list(REMOVE_ITEM written ${FILES})

if(differing OR written)
    message(FATAL_ERROR "generated icons differ from ${EXPECTED_DIR}: ${differing}; unexpected files: ${written}")
endif()
list(LENGTH FILES count)
message(STATUS "all ${count} icons match")
