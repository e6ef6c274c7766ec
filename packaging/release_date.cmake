# Read by cpack: the package's files and archives carry the release's date.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_VANTREL_RELEASE_EPOCH}")
endif()
