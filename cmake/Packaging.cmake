# The Debian package of the game: cmake --build build --target package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VANTREL_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tolmar Soft International")
set(CPACK_PACKAGE_CONTACT "Tolmar Soft International <games@tolmar.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.tolmar.example)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "noughts and crosses for two players on one computer")
set(CPACK_PACKAGE_DESCRIPTION
"Vantrel is a noughts-and-crosses game for two people sharing one computer.
Player-1 plays X and Player-2 plays O, taking turns on a 3 x 3 board.
The game spots a completed row, column or diagonal, names the winner and
paints the winning line; a full board with no line is announced as a draw.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the game draws its text in; it prefers Wine's small bitmap sans
# face where present and otherwise takes Liberation Sans in its place.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-comic-neue")
# qt6-wayland: the game runs natively on Wayland desktops; qt6-translations-l10n:
# Qt's own words in the menus (the keys of a shortcut) in the player's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-wayland, qt6-translations-l10n")

include(cmake/ReleaseDate.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/archive_entries.cmake)

include(CPack)
