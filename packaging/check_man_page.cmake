# Every command and option that "PROGRAM --help" prints must be in MAN_PAGE.
# Usage: cmake -DPROGRAM=... -DMAN_PAGE=... -P check_man_page.cmake
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()
file(READ "${MAN_PAGE}" page)
# roff writes a hyphen as \- where it must stay one.
string(REPLACE "\\-" "-" page "${page}")

# Brackets would keep CMake from splitting the lists below.
string(REGEX REPLACE "[][|]" " " help "${help}")
get_filename_component(name "${PROGRAM}" NAME_WE)
# Commands: the word after the program's name at the start of a usage line.
string(REGEX MATCHALL "\n *${name} +[a-z][a-z0-9-]*" commands "\n${help}")
# Options: every -x and --word anywhere in the help.
string(REGEX MATCHALL "(^|[ \t\n])--?[a-z][a-z0-9-]*" options "${help}")

set(missing)
foreach(entry IN LISTS commands)
    string(REGEX REPLACE ".* " "" command "${entry}")
    # Each command has a subsection of its own.
    if(NOT page MATCHES "\n\\.SS ${command}[\n ,]")
        list(APPEND missing "command ${command} (no .SS ${command})")
    endif()
endforeach()
foreach(entry IN LISTS options)
    string(STRIP "${entry}" option)
    string(FIND "${page}" "${option}" at)
    if(at EQUAL -1)
        list(APPEND missing "option ${option}")
    endif()
endforeach()
list(REMOVE_DUPLICATES missing)
if(missing)
    list(JOIN missing "\n  " text)
    message(FATAL_ERROR "${MAN_PAGE} lacks what ${name} --help lists:\n  ${text}")
endif()
list(LENGTH commands command_count)
message(STATUS "${MAN_PAGE}: all ${command_count} commands and their options")
