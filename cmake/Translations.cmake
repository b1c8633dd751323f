# The program's texts in other languages: lrelease compiles each translations/*.ts into
# translations/vantrel-orbilune_<language>.qm in the program folder (installed into the data
# folder beside the help pages; included after Install.cmake, which names that folder). The
# target vo_ui_lupdate brings the .ts files up to date with the texts of the sources: the
# settings window's, the updater's messages and the screen saver's dialog
# (cmake --build build --target vo_ui_lupdate).
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

file(GLOB vo_ts_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/*.ts)
set_source_files_properties(${vo_ts_files} PROPERTIES OUTPUT_LOCATION
                            ${VO_PROGRAM_DIR}/translations)
qt_add_lrelease(vo_ui TS_FILES ${vo_ts_files} QM_FILES_OUTPUT_VARIABLE vo_qm_files)
file(GLOB vo_translated_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/ui/*.cpp
     ${PROJECT_SOURCE_DIR}/src/ui/*.h ${PROJECT_SOURCE_DIR}/src/app/*.cpp
     ${PROJECT_SOURCE_DIR}/src/screensaver/*.cpp)
qt_add_lupdate(vo_ui TS_FILES ${vo_ts_files} SOURCES ${vo_translated_sources}
               OPTIONS -no-obsolete -locations none)
add_custom_target(vo_translations ALL DEPENDS ${vo_qm_files})
install(FILES ${vo_qm_files} DESTINATION ${VO_DATA_FOLDER}/translations)
