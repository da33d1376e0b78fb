# Cross-building the Qt-free kernel for 64-bit Windows with Debian's MinGW-w64.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-dynamic.cmake)

# Each executable stands alone, without the compiler's runtime DLLs beside it,
# so that it runs as it is under Wine or when copied to a Windows machine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
