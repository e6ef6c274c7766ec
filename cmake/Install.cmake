# Where an installed Vantrel puts its files: the executable, and on Linux its
# menu entry, AppStream metadata, icons and the documents a Debian package needs.
include(GNUInstallDirs)

# Debian keeps games in /usr/games, on its users' PATH; any other prefix
# (~/.local, /opt/vantrel) gets bin. Decided when installing, because
# "cmake --install --prefix" may name another prefix than the configured one.
set(VANTREL_INSTALL_BINDIR "" CACHE STRING
    "Directory for the game's executable, relative to the install prefix (empty: games under /usr, bin elsewhere)")
if(VANTREL_INSTALL_BINDIR)
    install(CODE "set(vantrel_bindir \"${VANTREL_INSTALL_BINDIR}\")")
else()
    install(CODE "
        if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
            set(vantrel_bindir games)
        else()
            set(vantrel_bindir \"${CMAKE_INSTALL_BINDIR}\")
        endif()")
endif()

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
install(TARGETS vantrel RUNTIME DESTINATION \${vantrel_bindir})
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # The compiler's version notes are of no use in an installed program.
    install(CODE "set(vantrel_objcopy \"${CMAKE_OBJCOPY}\")")
    install(CODE [[
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND "${vantrel_objcopy}" --remove-section=.comment
                "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${vantrel_bindir}/vantrel" COMMAND_ERROR_IS_FATAL ANY)
        endif()
    ]])
endif()

if(UNIX AND NOT APPLE)
    set(vantrel_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
    set(vantrel_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${VANTREL_PACKAGE_NAME})

    # The menu entry and the AppStream metadata in every language of po/,
    # through gettext's own msgfmt.
    find_program(VANTREL_MSGFMT msgfmt REQUIRED)
    set(vantrel_translated_dir ${PROJECT_BINARY_DIR}/packaging/translated)
    set(vantrel_translated_desktop ${vantrel_translated_dir}/${VANTREL_APP_ID}.desktop)
    set(vantrel_translated_metainfo ${vantrel_translated_dir}/${VANTREL_APP_ID}.metainfo.xml)
    foreach(kind IN ITEMS desktop xml)
        if(kind STREQUAL "desktop")
            set(template ${vantrel_packaging_dir}/${VANTREL_APP_ID}.desktop)
            set(translated ${vantrel_translated_desktop})
        else()
            set(template ${vantrel_packaging_dir}/${VANTREL_APP_ID}.metainfo.xml)
            set(translated ${vantrel_translated_metainfo})
        endif()
        add_custom_command(OUTPUT ${translated}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${vantrel_translated_dir}
            COMMAND ${VANTREL_MSGFMT} --${kind} --template=${template} -d ${PROJECT_SOURCE_DIR}/po -o ${translated}
            DEPENDS ${template} ${VANTREL_PO_FILES} ${PROJECT_SOURCE_DIR}/po/LINGUAS
            COMMENT "Translating ${template}"
            VERBATIM)
    endforeach()
    add_custom_target(vantrel_translated_metadata ALL DEPENDS ${vantrel_translated_desktop} ${vantrel_translated_metainfo})

    # The menu entry starts the game by its full path: neither root's PATH nor
    # a fresh account's holds /usr/games or ~/.local/bin.
    install(CODE "
        set(vantrel_desktop_source \"${vantrel_translated_desktop}\")
        set(vantrel_desktop_work \"${PROJECT_BINARY_DIR}/packaging/desktop\")
        set(vantrel_datadir \"${CMAKE_INSTALL_DATADIR}\")")
    install(CODE [[
        set(executable "${CMAKE_INSTALL_PREFIX}/${vantrel_bindir}/vantrel")
        if(executable MATCHES "[\"`$\\%]")
            message(FATAL_ERROR "the menu entry cannot name ${executable}: choose a prefix without \" ` $ \\ %")
        endif()
        if(executable MATCHES "[^A-Za-z0-9/._+@-]")
            set(executable "\"${executable}\"")
        endif()
        file(READ "${vantrel_desktop_source}" entry)
        string(REPLACE "\nExec=vantrel\n" "\nExec=${executable}\n" entry "${entry}")
        # The actions run it with their options.
        string(REPLACE "\nExec=vantrel " "\nExec=${executable} " entry "${entry}")
        # One file per install target, so that installs to several places at once do not mix.
        string(MD5 target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
        get_filename_component(name "${vantrel_desktop_source}" NAME)
        file(WRITE "${vantrel_desktop_work}/${target}/${name}" "${entry}")
        file(INSTALL "${vantrel_desktop_work}/${target}/${name}"
            DESTINATION "${CMAKE_INSTALL_PREFIX}/${vantrel_datadir}/applications"
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    ]])
    install(FILES ${vantrel_translated_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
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
