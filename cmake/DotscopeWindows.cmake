# The full Windows build (MinGW-w64, Qt and FreeType for Windows from
# scripts/build-windows-deps through CMAKE_PREFIX_PATH).

# SimpleIni is one header; Debian's copy serves, in a folder of its own so
# that none of the build machine's other headers come along. Windows' own
# UTF-8 conversions take ICU's place.
find_file(DOTSCOPE_SIMPLEINI_HEADER SimpleIni.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY "${DOTSCOPE_SIMPLEINI_HEADER}" DESTINATION "${PROJECT_BINARY_DIR}/simpleini")
add_library(PkgConfig::SIMPLEINI INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::SIMPLEINI SYSTEM INTERFACE "${PROJECT_BINARY_DIR}/simpleini")

# zlib linked in, so that no zlib1.dll need travel with the programs.
set(ZLIB_USE_STATIC_LIBS ON)

find_package(freetype CONFIG REQUIRED)
add_library(PkgConfig::FREETYPE INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::FREETYPE INTERFACE freetype)

# The DLLs the programs need when they run here: Qt's and the compiler's runtime.
get_filename_component(DOTSCOPE_QT_BIN "${Qt6Core_DIR}/../../../bin" ABSOLUTE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll OUTPUT_VARIABLE libstdcxx
                OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(DOTSCOPE_MINGW_RUNTIME_DIR "${libstdcxx}" DIRECTORY)
find_file(DOTSCOPE_WINPTHREAD_DLL libwinpthread-1.dll PATHS /usr/x86_64-w64-mingw32/lib NO_CMAKE_FIND_ROOT_PATH REQUIRED)
get_filename_component(winpthread_dir "${DOTSCOPE_WINPTHREAD_DLL}" DIRECTORY)
set(DOTSCOPE_WINE_PATH "Z:${DOTSCOPE_QT_BIN};Z:${DOTSCOPE_MINGW_RUNTIME_DIR};Z:${winpthread_dir}")
string(REPLACE "/" "\\" DOTSCOPE_WINE_PATH "${DOTSCOPE_WINE_PATH}")

if(DOTSCOPE_TESTS)
    include(DotscopeCrossTests)
endif()

# The icon and the version resource of a program (resources/windows.rc.in).
function(dotscope_windows_resource target description)
    set(DOTSCOPE_RC_NAME ${target})
    set(DOTSCOPE_RC_DESCRIPTION "${description}")
    set(DOTSCOPE_ICON "${PROJECT_SOURCE_DIR}/resources/dotscope.ico")
    set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
    configure_file("${PROJECT_SOURCE_DIR}/resources/windows.rc.in" "${rc}" @ONLY)
    target_sources(${target} PRIVATE "${rc}")
endfunction()
