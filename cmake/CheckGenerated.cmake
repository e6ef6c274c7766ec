# Runs a picture generator into an empty folder and compares what it wrote, byte
# for byte, with the committed pictures; any difference fails.
# Expects GENERATOR, OUTPUT_DIR, EXPECTED_DIR and FILES (the names it must write,
# separated by commas); with OUTPUT_FILE, the generator is given that file's path
# in OUTPUT_DIR instead of the folder.

foreach(variable GENERATOR OUTPUT_DIR EXPECTED_DIR FILES)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "CheckGenerated.cmake needs -D${variable}=...")
    endif()
endforeach()
string(REPLACE "," ";" FILES "${FILES}")

file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
set(target "${OUTPUT_DIR}")
if(DEFINED OUTPUT_FILE)
    set(target "${OUTPUT_DIR}/${OUTPUT_FILE}")
endif()
execute_process(COMMAND "${GENERATOR}" "${target}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed: ${result}")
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
    message(FATAL_ERROR "generated pictures differ from ${EXPECTED_DIR}: ${differing}; unexpected files: ${written}")
endif()
list(LENGTH FILES count)
message(STATUS "all ${count} pictures match")
