# tuppino_copy_assets(TARGET SUBDIR FILE...): a target that copies data files as written from
# the current source folder into the cooked assets' SUBDIR, each redone only when it changes.
include_guard(GLOBAL)
function(tuppino_copy_assets target subdir)
    set(outputs)
    foreach(name IN LISTS ARGN)
        set(src ${CMAKE_CURRENT_SOURCE_DIR}/${name})
        set(out ${TUPPINO_ASSET_DIR}/${subdir}/${name})
        add_custom_command(OUTPUT ${out}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
            DEPENDS ${src}
            COMMENT "Copying ${subdir}/${name}" VERBATIM)
        list(APPEND outputs ${out})
    endforeach()
    add_custom_target(${target} DEPENDS ${outputs})
endfunction()
