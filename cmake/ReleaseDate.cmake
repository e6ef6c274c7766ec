# The release's date, from packaging/changelog, as seconds since 1970: every
# date a package or an archive carries is this one, so that they are the same
# whenever they are built; SOURCE_DATE_EPOCH, where set, wins (packaging/cpack_settings.cmake).
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog vantrel_release_line REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" vantrel_release_date "${vantrel_release_line}")
execute_process(COMMAND date -u -d "${vantrel_release_date}" +%s
    OUTPUT_VARIABLE CPACK_VANTREL_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cpack_settings.cmake)
