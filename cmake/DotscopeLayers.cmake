# Each layer's headers are included as "<layer>/<name>.h" from other folders
# (and by bare name from their own). They are reached through an include root
# of the layer's own in the build tree, which holds one forwarding header per
# header the layer lists, so a target sees exactly the headers of the layers it
# links: an include against the order of the layers (fontx, lcd, app, cli or
# ui) does not compile. Forwarding headers rather than links, so that the same
# build works where a checkout cannot hold symbolic links.
function(dotscope_layer_headers target layer)
    set(root "${PROJECT_BINARY_DIR}/include-roots/${target}")
    set(wanted)
    foreach(header IN LISTS ARGN)
        get_filename_component(name "${header}" NAME)
        get_filename_component(full "${header}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        file(CONFIGURE OUTPUT "${root}/${layer}/${name}" CONTENT "#pragma once\n#include \"${full}\"\n" @ONLY)
        list(APPEND wanted "${root}/${layer}/${name}")
    endforeach()
    # A header taken off the list must stop being reachable.
    file(GLOB present "${root}/${layer}/*")
    foreach(stale IN LISTS present)
        if(NOT stale IN_LIST wanted)
            file(REMOVE "${stale}")
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC "${root}")
endfunction()
