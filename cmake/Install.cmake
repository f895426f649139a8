# Install rules (GNUInstallDirs) and the man pages; debian/ builds the Debian package.
# The installed binaries find their data in ../share/aqueduct from their own folder.
option(AQ_DEBIAN_PACKAGE "Leave the licence and change logs to the Debian packaging" OFF)
if(AQ_TREE_ASSETS)
    install(CODE "message(WARNING \"these binaries were built with AQ_TREE_ASSETS=ON and would \
read assets from the source tree if the installed ones went missing; configure with \
-DAQ_TREE_ASSETS=OFF for an installation\")")
endif()

set(aq_pkg ${CMAKE_SOURCE_DIR}/packaging)
set(aq_datadir ${CMAKE_INSTALL_DATADIR}/aqueduct)

install(TARGETS aqueduct aqueduct-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The icons go to the icon theme below, where the window takes its own from.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${aq_datadir}
        PATTERN icons EXCLUDE)
# The desktop entry and the AppStream file are named by the application id and name it inside.
foreach(kind IN ITEMS desktop metainfo.xml)
    configure_file(${aq_pkg}/aqueduct.${kind}.in ${PROJECT_BINARY_DIR}/packaging/${AQ_APP_ID}.${kind}
                   @ONLY)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/packaging/${AQ_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${AQ_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(px IN ITEMS 48 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/aqueduct-${px}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps
            RENAME ${AQ_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/aqueduct.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${AQ_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The man pages are written by hand (docs/man/); gzip -n keeps no name or time in them.
set(AQ_MAN_PAGES "AUTO" CACHE STRING "Install the man pages (needs gzip): ON, OFF or AUTO")
find_program(GZIP gzip)
if(AQ_MAN_PAGES STREQUAL "ON" AND NOT GZIP)
    message(FATAL_ERROR "AQ_MAN_PAGES=ON needs gzip")
endif()
if(NOT AQ_MAN_PAGES STREQUAL "OFF" AND GZIP)
    set(aq_man_pages)
    foreach(prog IN ITEMS aqueduct aqueduct-cli)
        set(source ${CMAKE_SOURCE_DIR}/docs/man/${prog}.6)
        set(page ${PROJECT_BINARY_DIR}/man/${prog}.6.gz)
        add_custom_command(OUTPUT ${page}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
            COMMAND sh -c "${GZIP} -9nc \"$1\" > \"$2\"" sh ${source} ${page}
            DEPENDS ${source}
            COMMENT "Compressing the man page of ${prog}"
            VERBATIM)
        list(APPEND aq_man_pages ${page})
    endforeach()
    add_custom_target(aq_man_pages ALL DEPENDS ${aq_man_pages})
    install(FILES ${aq_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# A Debian package (debian/) installs the copyright file, which holds the licence, and the
# change logs itself.
if(NOT AQ_DEBIAN_PACKAGE)
    install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CHANGELOG.md
            DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
