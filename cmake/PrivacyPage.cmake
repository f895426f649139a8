# The privacy policy, docs/privacy.md, as a page: privacy.html beside the binaries (where the
# game's links find it when run from the build tree), in the browser build's site, and in the
# installed doc folder. The game opens this local copy, so the links work offline.
set(AQ_PRIVACY_PAGE "AUTO" CACHE STRING "Render docs/privacy.md with cmark: ON, OFF or AUTO")
find_program(CMARK cmark)
if(AQ_PRIVACY_PAGE STREQUAL "ON" AND NOT CMARK)
    message(FATAL_ERROR "AQ_PRIVACY_PAGE=ON needs cmark (Debian: cmark)")
endif()
if(NOT AQ_PRIVACY_PAGE STREQUAL "OFF" AND CMARK)
    if(EMSCRIPTEN)
        # Beside the game's files, which scripts/web-site.mjs puts into the site.
        set(aq_privacy_page ${PROJECT_BINARY_DIR}/game/privacy.html)
    else()
        set(aq_privacy_page ${PROJECT_BINARY_DIR}/privacy.html)
    endif()
    add_custom_command(OUTPUT ${aq_privacy_page}
        COMMAND ${CMAKE_COMMAND} -DCMARK=${CMARK} -DIN=${PROJECT_SOURCE_DIR}/docs/privacy.md
                -DOUT=${aq_privacy_page} "-DTITLE=Aqueduct: privacy policy"
                -P ${PROJECT_SOURCE_DIR}/cmake/RenderPage.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/docs/privacy.md ${PROJECT_SOURCE_DIR}/cmake/RenderPage.cmake
        COMMENT "Rendering the privacy policy"
        VERBATIM)
    add_custom_target(aq_privacy_page ALL DEPENDS ${aq_privacy_page})
    # The game's links open it (and the site's service worker keeps it): it comes with the
    # game, also in a build of the game alone.
    add_dependencies(aqueduct aq_privacy_page)
    if(NOT EMSCRIPTEN)
        install(FILES ${aq_privacy_page} DESTINATION ${CMAKE_INSTALL_DOCDIR})
    endif()
else()
    message(STATUS "cmark not found (or AQ_PRIVACY_PAGE=OFF): no privacy page; the game's "
                   "privacy links open nothing")
endif()
