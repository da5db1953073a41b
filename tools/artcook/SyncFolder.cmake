# cmake -DFROM=staging -DTO=folder -P SyncFolder.cmake
# Makes TO hold exactly the files of FROM, rewriting only files whose content changed so that
# time stamps (which the art cooker goes by) move only when something really changed.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE wanted RELATIVE ${FROM} ${FROM}/*)
file(MAKE_DIRECTORY ${TO})
file(GLOB_RECURSE present RELATIVE ${TO} ${TO}/*)
foreach(f IN LISTS present)
    if(NOT f IN_LIST wanted)
        file(REMOVE ${TO}/${f})
    endif()
endforeach()
foreach(f IN LISTS wanted)
    get_filename_component(dir ${TO}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${FROM}/${f} ${TO}/${f} ONLY_IF_DIFFERENT)
endforeach()
