# Install rules (GNUInstallDirs), the man pages and the Debian package (CPack).
# The installed binaries find their data in ../share/aqueduct from their own folder.
set(AQ_MAN_PAGES "AUTO" CACHE STRING "Generate the man pages with help2man: ON, OFF or AUTO")
option(AQ_DEBIAN_PACKAGE "Install the Debian copyright and changelog files" OFF)
if(AQ_TREE_ASSETS)
    install(CODE "message(WARNING \"these binaries were built with AQ_TREE_ASSETS=ON and would \
read assets from the source tree if the installed ones went missing; configure with \
-DAQ_TREE_ASSETS=OFF for an installation\")")
endif()

set(aq_pkg ${CMAKE_SOURCE_DIR}/packaging)
set(aq_datadir ${CMAKE_INSTALL_DATADIR}/aqueduct)

install(TARGETS aqueduct aqueduct-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The icons go to the icon theme below; the game does not read them.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${aq_datadir}
        PATTERN icons EXCLUDE)
install(FILES ${aq_pkg}/${AQ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${aq_pkg}/${AQ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(px IN ITEMS 48 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/aqueduct-${px}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps
            RENAME ${AQ_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/aqueduct.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${AQ_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Man pages from each binary's --help, so they never drift from the options; the page names
# the release, not the commit, so it changes only with the options.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
if(AQ_MAN_PAGES STREQUAL "ON" AND (NOT HELP2MAN OR NOT GZIP))
    message(FATAL_ERROR "AQ_MAN_PAGES=ON needs help2man and gzip (Debian: help2man, gzip)")
endif()
if(NOT AQ_MAN_PAGES STREQUAL "OFF" AND HELP2MAN AND GZIP AND NOT CMAKE_CROSSCOMPILING)
    # The pages' date is the commit's, so the same sources give the same pages.
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(aq_epoch $ENV{SOURCE_DATE_EPOCH})
    else()
        execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
                        OUTPUT_VARIABLE aq_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    set(aq_man_pages)
    foreach(entry IN ITEMS "aqueduct|pipe-rotation puzzle game" "aqueduct-cli|inspect, verify and render Aqueduct levels")
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 prog)
        list(GET entry 1 what)
        set(page ${PROJECT_BINARY_DIR}/man/${prog}.6)
        add_custom_command(OUTPUT ${page}.gz
            COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
            COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${aq_epoch}
                    ${HELP2MAN} --no-info --no-discard-stderr --locale=C.UTF-8 --section=6
                    --name=${what}
                    "--version-string=${prog} ${PROJECT_VERSION}"
                    --output=${page} $<TARGET_FILE:${prog}>
            COMMAND ${GZIP} -9nf ${page}
            DEPENDS ${prog}
            COMMENT "Writing the man page of ${prog}"
            VERBATIM)
        list(APPEND aq_man_pages ${page}.gz)
    endforeach()
    add_custom_target(aq_man_pages ALL DEPENDS ${aq_man_pages})
    install(FILES ${aq_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
    message(STATUS "help2man not found (or AQ_MAN_PAGES=OFF): no man pages")
endif()

if(AQ_DEBIAN_PACKAGE)
    install(FILES ${aq_pkg}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
    set(aq_changelog ${PROJECT_BINARY_DIR}/debian/changelog)
    configure_file(${aq_pkg}/debian/changelog ${aq_changelog} COPYONLY)
    add_custom_command(OUTPUT ${aq_changelog}.gz
        COMMAND ${GZIP} -9nkf ${aq_changelog}
        DEPENDS ${aq_changelog}
        VERBATIM)
    add_custom_target(aq_debian_changelog ALL DEPENDS ${aq_changelog}.gz)
    install(FILES ${aq_changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
    install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME aqueduct)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Aqueduct developers")
set(CPACK_PACKAGE_CONTACT "The Aqueduct developers <aqueduct-game@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pipe-rotation puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Tap a tile to turn it a quarter turn clockwise until the water from the\n\
source reaches every end of the network and no pipe is left open.\n\
Levels 1 to 3048 are generated from their number; hints, five worlds\n\
behind the field and eight interface languages. Includes aqueduct-cli,\n\
which prints, verifies and renders levels without a window.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The libraries from dpkg-shlibdeps, and the font the texts are drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Links open in the desktop's browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
