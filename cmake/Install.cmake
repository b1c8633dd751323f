# The installed layout: the programs and all their data in one program folder, links to the
# programs in bin, the two ways of starting the updater at login, and the settings window's
# desktop entry with the application icon.
include(GNUInstallDirs)
set(VO_PROGRAM_FOLDER lib/vantrel-orbilune)
set(VO_BIN_DIR ${CMAKE_INSTALL_FULL_BINDIR})

install(TARGETS vantrel-orbilune vantrel-orbilune-render RUNTIME DESTINATION ${VO_PROGRAM_FOLDER})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${VO_PROGRAM_FOLDER} PATTERN README.md EXCLUDE)
foreach(program vantrel-orbilune vantrel-orbilune-render)
    install(CODE "
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}${CMAKE_INSTALL_FULL_BINDIR}\")
        file(CREATE_LINK \"${CMAKE_INSTALL_PREFIX}/lib/vantrel-orbilune/${program}\"
             \"\$ENV{DESTDIR}${CMAKE_INSTALL_FULL_BINDIR}/${program}\" SYMBOLIC)")
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/dist/vantrel-orbilune-updater.desktop.in
               ${CMAKE_BINARY_DIR}/dist/vantrel-orbilune-updater.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/vantrel-orbilune.service.in
               ${CMAKE_BINARY_DIR}/dist/vantrel-orbilune.service @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/vantrel-orbilune-updater.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vantrel-orbilune)
install(FILES ${CMAKE_BINARY_DIR}/dist/vantrel-orbilune.service DESTINATION ${CMAKE_INSTALL_PREFIX}/lib/systemd/user)

# What the build draws (tools/icons): the page icons and the application icon beside the
# program, and the application icon in the icon theme.
install(FILES ${VO_PROGRAM_DIR}/general.ico ${VO_PROGRAM_DIR}/images.ico
              ${VO_PROGRAM_DIR}/layers.ico ${VO_PROGRAM_DIR}/advanced.ico
              ${VO_PROGRAM_DIR}/vantrel-orbilune.png
        DESTINATION ${VO_PROGRAM_FOLDER})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
configure_file(${PROJECT_SOURCE_DIR}/dist/vantrel-orbilune.desktop.in
               ${CMAKE_BINARY_DIR}/dist/vantrel-orbilune.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/vantrel-orbilune.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
