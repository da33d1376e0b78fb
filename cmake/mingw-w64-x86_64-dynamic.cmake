# Cross-building for 64-bit Windows with Debian's MinGW-w64 (package mingw-w64),
# linking the compiler's runtime as DLLs. Qt for Windows is built with it, and
# so are our programs that link that Qt: one C++ runtime in the process, shared
# by Qt's DLLs and our code.
# The posix flavour of the compiler: its C++ library has std::thread and
# friends, which GoogleTest and Qt use.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DOTSCOPE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DOTSCOPE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DOTSCOPE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DOTSCOPE_MINGW_TRIPLE}-windres)

# Our own prefixes (Qt and FreeType for Windows, see scripts/build-windows-deps)
# come in through CMAKE_PREFIX_PATH; they must be searched as well as the
# toolchain's root.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${DOTSCOPE_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
