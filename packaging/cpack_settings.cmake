# Read by cpack for each generator it runs.

# The package's files and archives carry the release's date.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_VANTREL_RELEASE_EPOCH}")
endif()
# A zip records its entries' times in local time: in UTC, they are the same
# in every time zone.
set(ENV{TZ} UTC0)

if(CPACK_GENERATOR STREQUAL "NSIS")
    # The installer installs the folder's contents; the zip keeps the folder.
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_VANTREL_INSTALLER_FILE_NAME}")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
