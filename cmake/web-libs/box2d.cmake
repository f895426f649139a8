# Box2D 2.4.1: its library alone, as its build makes it (C++11, inline functions hidden too),
# and the package file its install generates, for the game's find_package(box2d).
set(b2 "${AQ_WEB_SRC}/box2d")
aq_web_lib(box2d "${b2}" -O3 src/*/*.cpp)
set_target_properties(box2d PROPERTIES VISIBILITY_INLINES_HIDDEN ON)
target_compile_options(box2d PRIVATE -std=c++11)
target_include_directories(box2d PRIVATE "${b2}/src")
target_include_directories(box2d PUBLIC $<BUILD_INTERFACE:${b2}/include> $<INSTALL_INTERFACE:include>)

install(DIRECTORY "${b2}/include/box2d" DESTINATION include)
install(EXPORT box2dConfig NAMESPACE box2d:: DESTINATION lib/cmake/box2d)
include(CMakePackageConfigHelpers)
write_basic_package_version_file("${CMAKE_CURRENT_BINARY_DIR}/box2dConfigVersion.cmake"
    VERSION 2.4.1 COMPATIBILITY AnyNewerVersion)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/box2dConfigVersion.cmake" DESTINATION lib/cmake/box2d)
aq_web_license(box2d "${b2}/LICENSE")
