# What the tests of a Windows build need here: GoogleTest built by the same
# compiler, and Wine to run them.

# GoogleTest from its sources (Debian: package googletest), built by the same
# compiler as the tests: a prebuilt library is for the build machine only.
set(DOTSCOPE_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources for a cross build")
if(NOT EXISTS "${DOTSCOPE_GOOGLETEST_SOURCE}/CMakeLists.txt")
    message(FATAL_ERROR "No GoogleTest sources in ${DOTSCOPE_GOOGLETEST_SOURCE} (Debian: package googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
# It defines GTest::gtest and GTest::gtest_main, as find_package(GTest) does.
add_subdirectory("${DOTSCOPE_GOOGLETEST_SOURCE}" "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)

# Windows programs built here run under Wine, in a Wine prefix of this build
# folder (made on first use) so that nothing of the user's own is touched.
# DOTSCOPE_WINE_PATH: folders of the DLLs the programs need (Windows' PATH).
if(CMAKE_CROSSCOMPILING AND WIN32 AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    # Debian's wine64 package puts no wine64 on the PATH.
    find_program(DOTSCOPE_WINE NAMES wine64 wine PATHS /usr/lib/wine)
    if(DOTSCOPE_WINE)
        set(DOTSCOPE_WINE_PREFIX "${PROJECT_BINARY_DIR}/wine-prefix")
        configure_file("${CMAKE_CURRENT_LIST_DIR}/wine-run.in" "${PROJECT_BINARY_DIR}/wine-run" @ONLY
                       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                        WORLD_EXECUTE)
        set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_BINARY_DIR}/wine-run")
    else()
        message(STATUS "No Wine: the Windows tests are built but cannot run here")
    endif()
endif()
