# The Qt-free kernel (fontx, lcd) and its tests alone: what a platform without
# a Qt of its own can build here, such as Windows through MinGW-w64. Whatever
# sources src/fontx and src/lcd list are built, as in the full build.
add_subdirectory(src/fontx)
add_subdirectory(src/lcd)

if(NOT DOTSCOPE_TESTS)
    return()
endif()

include(DotscopeCrossTests)

enable_testing()
add_subdirectory(tests)
