# Cross-building for 64-bit Windows with Debian's MinGW-w64 (package mingw-w64).
# The posix flavour of the compiler: its C++ library has std::thread and
# friends, which GoogleTest uses.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DOTSCOPE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DOTSCOPE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DOTSCOPE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DOTSCOPE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DOTSCOPE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Each executable stands alone, without the compiler's runtime DLLs beside it,
# so that it runs as it is under Wine or when copied to a Windows machine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
