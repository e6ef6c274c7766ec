# Where an installed Vantrel puts its files: the executable, and on Linux its
# menu entry, AppStream metadata, icons and the documents a Debian package needs.
include(GNUInstallDirs)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(vantrel_default_bindir games)
else()
    set(vantrel_default_bindir ${CMAKE_INSTALL_BINDIR})
endif()
set(VANTREL_INSTALL_BINDIR ${vantrel_default_bindir} CACHE STRING
    "Directory for the game's executable, relative to the install prefix")

set(VANTREL_PACKAGE_NAME vantrel)
set(VANTREL_APP_ID example.tolmar.Vantrel)

# Independent of the installing user's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

if(UNIX AND NOT APPLE)
    # Qt's project setup points the run path at $ORIGIN/../lib for bundles;
    # installed under /usr that would only let stray libraries shadow the system's.
    set_target_properties(vantrel PROPERTIES INSTALL_RPATH "")
endif()
install(TARGETS vantrel RUNTIME DESTINATION ${VANTREL_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    set(vantrel_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
    set(vantrel_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${VANTREL_PACKAGE_NAME})

    install(FILES ${vantrel_packaging_dir}/${VANTREL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${vantrel_packaging_dir}/${VANTREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size IN ITEMS 16 32 48 64 128 256)
        install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/smiley-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${VANTREL_APP_ID}.png)
    endforeach()
    install(FILES ${vantrel_packaging_dir}/copyright DESTINATION ${vantrel_docdir})

    # Debian wants the changelog and the manual page compressed with gzip -9,
    # without a time stamp so that the package is reproducible.
    find_program(VANTREL_GZIP gzip REQUIRED)
    set(vantrel_compressed_docs)
    foreach(doc IN ITEMS changelog vantrel.6)
        set(compressed ${PROJECT_BINARY_DIR}/packaging/${doc}.gz)
        add_custom_command(OUTPUT ${compressed}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
            COMMAND ${VANTREL_GZIP} -9 -n -c ${vantrel_packaging_dir}/${doc} > ${compressed}
            DEPENDS ${vantrel_packaging_dir}/${doc}
            COMMENT "Compressing ${doc}"
            VERBATIM)
        list(APPEND vantrel_compressed_docs ${compressed})
    endforeach()
    add_custom_target(vantrel_compressed_docs ALL DEPENDS ${vantrel_compressed_docs})
    install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${vantrel_docdir})
    install(FILES ${PROJECT_BINARY_DIR}/packaging/vantrel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
