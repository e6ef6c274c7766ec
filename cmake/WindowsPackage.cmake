# A Windows program installs as one folder: Vantrel.exe and its read-me.
install(TARGETS vantrel RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt DESTINATION .)

# What a Windows player downloads: cmake --build build-win32 --target package
# makes Vantrel-1.02-win64.zip, one folder with Vantrel.exe and its read-me,
# and Vantrel-1.02-setup.exe, the installer of the same two files
# (packaging/windows/NSIS.template.in), with Debian's makensis.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Vantrel)
set(CPACK_PACKAGE_VENDOR "Tolmar Soft International")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGE_FILE_NAME Vantrel-${PROJECT_VERSION}-win64)
set(CPACK_VANTREL_INSTALLER_FILE_NAME Vantrel-${PROJECT_VERSION}-setup)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "noughts and crosses for two players on one computer")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES OFF) # the build has stripped Vantrel.exe already
# The installer's own script, in place of CPack's.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_VANTREL_INSTALLER_ICON ${PROJECT_SOURCE_DIR}/resources/icons/smiley.ico)
# The installer's languages, those of po/, with its own texts translated.
set(CPACK_VANTREL_INSTALLER_TEXTS ${PROJECT_BINARY_DIR}/packaging/installer_texts.nsh)
set(vantrel_installer_texts_maker ${PROJECT_SOURCE_DIR}/tools/texts/installer_texts.py)
set(vantrel_installer_pot ${PROJECT_SOURCE_DIR}/packaging/windows/installer.pot)
add_custom_command(OUTPUT ${CPACK_VANTREL_INSTALLER_TEXTS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND ${VANTREL_SYSTEM_PYTHON} ${vantrel_installer_texts_maker} ${CPACK_VANTREL_INSTALLER_TEXTS}
        ${PROJECT_SOURCE_DIR}/po ${vantrel_installer_pot}
    DEPENDS ${vantrel_installer_texts_maker} ${vantrel_installer_pot} ${VANTREL_PO_FILES} ${PROJECT_SOURCE_DIR}/po/LINGUAS
    COMMENT "Making the installer's texts"
    VERBATIM)
add_custom_target(vantrel_installer_texts ALL DEPENDS ${CPACK_VANTREL_INSTALLER_TEXTS})
include(cmake/ReleaseDate.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/archive_entries.cmake)
include(CPack)
