# GoogleTest for the test executables. A native build links Debian's packaged
# library; a cross build compiles Debian's GoogleTest sources with the cross
# compiler, since the packaged library is built for this machine only.
if(CMAKE_CROSSCOMPILING)
  if(NOT TARGET GTest::gtest)
    set(QUOR_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory("${QUOR_GOOGLETEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
