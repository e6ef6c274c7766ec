# What the test scripts read of the game's tables (the games every suite plays,
# the windows' titles, the cell names, the About text), exported from the C++
# tables by tools/export_test_data.cpp into ${VANTREL_TEST_DATA}. A cross build
# cannot run what it builds, so it compiles the exporter with the build
# machine's own compiler.
set(VANTREL_TEST_DATA ${PROJECT_BINARY_DIR}/test-data.json)
set(exporterSource ${PROJECT_SOURCE_DIR}/tools/export_test_data.cpp)
if(CMAKE_CROSSCOMPILING)
    find_program(VANTREL_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(exporter ${PROJECT_BINARY_DIR}/export_test_data)
    set(hostFlags -std=c++20 -Wall -Wextra -Wpedantic)
    if(VANTREL_WERROR)
        list(APPEND hostFlags -Werror)
    endif()
    add_custom_command(OUTPUT ${VANTREL_TEST_DATA}
        COMMAND ${VANTREL_HOST_CXX} ${hostFlags} -I${PROJECT_SOURCE_DIR} -MD -MF ${exporter}.d -MT ${VANTREL_TEST_DATA}
                ${exporterSource} -o ${exporter}
        COMMAND ${exporter} ${VANTREL_TEST_DATA}
        DEPENDS ${exporterSource}
        DEPFILE ${exporter}.d
        COMMENT "Exporting the test data with the build machine's compiler"
        VERBATIM)
else()
    find_package(nlohmann_json 3 REQUIRED)
    add_executable(export_test_data ${exporterSource})
    target_include_directories(export_test_data PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(export_test_data PRIVATE nlohmann_json::nlohmann_json vantrel_warnings)
    add_custom_command(OUTPUT ${VANTREL_TEST_DATA}
        COMMAND export_test_data ${VANTREL_TEST_DATA}
        DEPENDS export_test_data
        COMMENT "Exporting the test data"
        VERBATIM)
endif()
add_custom_target(test_data ALL DEPENDS ${VANTREL_TEST_DATA})
