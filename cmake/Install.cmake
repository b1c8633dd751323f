# The installed layout: the programs and all their data in one program folder, links to the
# programs in bin, the two ways of starting the updater at login, and the settings window's
# desktop entry with the application icon.
#
# Whatever names an installed path is made when installing, from the prefix installed to, so
# that `cmake --install build --prefix DIR` (make install PREFIX=DIR) puts everything, links
# and the programs' paths in the entries included, under DIR.
include(GNUInstallDirs)
set(VO_PROGRAM_FOLDER lib/vantrel-orbilune)

install(TARGETS vantrel-orbilune vantrel-orbilune-render RUNTIME DESTINATION ${VO_PROGRAM_FOLDER})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${VO_PROGRAM_FOLDER} PATTERN README.md EXCLUDE)
foreach(program vantrel-orbilune vantrel-orbilune-render)
    install(CODE "
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(CREATE_LINK \"\${CMAKE_INSTALL_PREFIX}/${VO_PROGRAM_FOLDER}/${program}\"
             \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\" SYMBOLIC)")
endforeach()

# vo_install_configured(TEMPLATE DESTINATION): the template (dist/NAME.in) with @VO_BIN_DIR@
# replaced by the bin folder of the prefix installed to, installed as NAME into DESTINATION
# under that prefix.
function(vo_install_configured template destination)
    get_filename_component(name ${template} NAME_WLE)
    install(CODE "
        set(VO_BIN_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        configure_file(\"${template}\" \"${CMAKE_BINARY_DIR}/dist/${name}\" @ONLY)
        file(INSTALL \"${CMAKE_BINARY_DIR}/dist/${name}\"
             DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\")")
endfunction()

vo_install_configured(${PROJECT_SOURCE_DIR}/dist/vantrel-orbilune-updater.desktop.in
                      ${CMAKE_INSTALL_DATADIR}/vantrel-orbilune)
vo_install_configured(${PROJECT_SOURCE_DIR}/dist/vantrel-orbilune.service.in lib/systemd/user)
vo_install_configured(${PROJECT_SOURCE_DIR}/dist/vantrel-orbilune.desktop.in
                      ${CMAKE_INSTALL_DATADIR}/applications)

# What the build draws (tools/icons): the page icons and the application icon beside the
# program, and the application icon in the icon theme.
install(FILES ${VO_PROGRAM_DIR}/general.ico ${VO_PROGRAM_DIR}/images.ico
              ${VO_PROGRAM_DIR}/layers.ico ${VO_PROGRAM_DIR}/advanced.ico
              ${VO_PROGRAM_DIR}/vantrel-orbilune.png
        DESTINATION ${VO_PROGRAM_FOLDER})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
