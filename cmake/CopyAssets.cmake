# tuppino_copy_assets(TARGET SUBDIR [COMPACT_JSON] FILE...): a target that copies data files as
# written from the current source folder into the cooked assets' SUBDIR, each redone only when
# it changes. COMPACT_JSON writes JSON files without their indentation instead: it is most of
# their size, and the game reads them the same.
include_guard(GLOBAL)
function(tuppino_copy_assets target subdir)
    cmake_parse_arguments(PARSE_ARGV 2 COPY "COMPACT_JSON" "" "")
    set(outputs)
    foreach(name IN LISTS COPY_UNPARSED_ARGUMENTS)
        set(src ${CMAKE_CURRENT_SOURCE_DIR}/${name})
        set(out ${TUPPINO_ASSET_DIR}/${subdir}/${name})
        if(COPY_COMPACT_JSON)
            get_filename_component(dir ${out} DIRECTORY)
            set(command ${CMAKE_COMMAND} -E make_directory ${dir}
                COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/cmake/CompactJson.py ${src} ${out})
        else()
            set(command ${CMAKE_COMMAND} -E copy_if_different ${src} ${out})
        endif()
        add_custom_command(OUTPUT ${out}
            COMMAND ${command}
            DEPENDS ${src} ${CMAKE_SOURCE_DIR}/cmake/CompactJson.py
            COMMENT "Copying ${subdir}/${name}" VERBATIM)
        list(APPEND outputs ${out})
    endforeach()
    add_custom_target(${target} DEPENDS ${outputs})
endfunction()
