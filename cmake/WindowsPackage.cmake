# A Windows program installs as one folder: Vantrel.exe and its read-me.
install(TARGETS vantrel RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt DESTINATION .)

# The archive a Windows player downloads: cmake --build build-win32 --target
# package makes Vantrel-1.02-win64.zip, one folder with Vantrel.exe and its
# read-me.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Vantrel)
set(CPACK_PACKAGE_VENDOR "Tolmar Soft International")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Vantrel-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "noughts and crosses for two players on one computer")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES OFF) # the build has stripped Vantrel.exe already
include(CPack)
