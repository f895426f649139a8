# One static library per layer, built from every .cpp of its folder (not recursive).
# A layer without sources yet is an interface library, so dependents still link. EXCLUDE names
# files of the folder to leave out and EXTRA adds files from elsewhere: the browser build swaps
# a desktop file for its own that way.
function(aq_layer name dir)
    cmake_parse_arguments(L "" "" "DEPS;EXCLUDE;EXTRA" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
    foreach(excluded IN LISTS L_EXCLUDE)
        list(FILTER srcs EXCLUDE REGEX "/${excluded}$")
    endforeach()
    list(APPEND srcs ${L_EXTRA})
    if(srcs)
        add_library(${name} STATIC ${srcs})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${L_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${L_DEPS})
    endif()
endfunction()

# One GoogleTest binary per test folder, every .cpp in it; labelled for ctest -L.
function(aq_test_folder name dir)
    cmake_parse_arguments(T "" "" "DEPS;LABELS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT srcs)
        return()
    endif()
    if(NOT T_LABELS)
        set(T_LABELS unit)
    endif()
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${T_DEPS} aq_test_main GTest::gtest GTest::gmock)
    # The helpers every test folder shares (tests/support/).
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE AQ_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               AQ_BINARY_DIR="${PROJECT_BINARY_DIR}")
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    # Labels go on after discovery from a file of their own: a list of labels does not survive
    # being passed through the discovery step.
    set(label_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
    file(WRITE "${label_file}"
         "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${T_LABELS}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${label_file}")
endfunction()
