# Copies what ships beside the programs (data/) into the program folder of the build tree,
# file by file, so that an unchanged file is not copied again.
file(GLOB_RECURSE vo_data_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/data
     ${PROJECT_SOURCE_DIR}/data/*)
list(FILTER vo_data_files EXCLUDE REGEX "(^|/)README\\.md$")

set(vo_data_outputs)
foreach(f IN LISTS vo_data_files)
    add_custom_command(
        OUTPUT "${VO_PROGRAM_DIR}/${f}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${PROJECT_SOURCE_DIR}/data/${f}" "${VO_PROGRAM_DIR}/${f}"
        DEPENDS "${PROJECT_SOURCE_DIR}/data/${f}"
        VERBATIM)
    list(APPEND vo_data_outputs "${VO_PROGRAM_DIR}/${f}")
endforeach()
add_custom_target(vo_data ALL DEPENDS ${vo_data_outputs})
