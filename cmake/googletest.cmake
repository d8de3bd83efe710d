# GoogleTest as installed for the target or, where the toolchain file names Debian's source
# package instead (GTEST_SOURCE_DIR: MinGW-w64, which has no build of it), built here from it.
if(GTEST_SOURCE_DIR)
  set(INSTALL_GTEST OFF CACHE BOOL "GoogleTest is built for the tests only, not installed")
  set(BUILD_GMOCK OFF CACHE BOOL "The tests use GoogleTest alone")
  add_subdirectory(${GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
