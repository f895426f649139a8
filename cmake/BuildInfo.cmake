# The version line every binary prints for --version: the project version and, when the
# sources are a git checkout, the commit. The commit is read again at every build and the
# generated file is rewritten only when it changes, so an unchanged tree rebuilds nothing.
set(AQ_GIT_COMMIT "" CACHE STRING "Commit to report in --version (empty: ask git)")
set(aq_build_info_cpp "${PROJECT_BINARY_DIR}/generated/build_info.cpp")
add_custom_target(aq_build_info
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUT=${aq_build_info_cpp}
            -DVERSION=${PROJECT_VERSION} -DAPP_ID=${AQ_APP_ID} -DCOMMIT=${AQ_GIT_COMMIT}
            -P ${PROJECT_SOURCE_DIR}/cmake/WriteBuildInfo.cmake
    BYPRODUCTS ${aq_build_info_cpp}
    COMMENT "Reading the version and the commit"
    VERBATIM)
