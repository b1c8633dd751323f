# The installed layout: the programs and all their data in one program folder, links to the
# programs in bin, the two ways of starting the updater at login, and the settings window's
# desktop entry with the application icon. Everything is placed
# relative to the prefix given when installing (`cmake --install build --prefix P`, the
# Makefile's PREFIX), below DESTDIR when that is set; nothing depends on the prefix the build
# was configured with.
include(GNUInstallDirs)
set(VO_PROGRAM_FOLDER lib/vantrel-orbilune)
set(VO_PROGRAMS vantrel-orbilune vantrel-orbilune-render vantrel-orbilune-screensaver)
foreach(dir CMAKE_INSTALL_BINDIR CMAKE_INSTALL_DATADIR)
    if(IS_ABSOLUTE "${${dir}}")
        message(FATAL_ERROR "${dir} (${${dir}}) must be a folder relative to the prefix")
    endif()
endforeach()

# First the user service and the autostart entry, written for the prefix being installed to;
# the script stops the install before anything is copied when the prefix cannot be named in
# them.
install(CODE "
    set(VO_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
    set(VO_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(VO_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallStartup.cmake)

install(TARGETS ${VO_PROGRAMS} RUNTIME DESTINATION ${VO_PROGRAM_FOLDER})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${VO_PROGRAM_FOLDER} PATTERN README.md EXCLUDE)

# The links in bin are relative (../lib/vantrel-orbilune/...), so they hold under any prefix
# and inside a DESTDIR staging root. Made here once, installed as links.
file(RELATIVE_PATH vo_link_target "/${CMAKE_INSTALL_BINDIR}" "/${VO_PROGRAM_FOLDER}")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/dist/bin)
foreach(program ${VO_PROGRAMS})
    file(CREATE_LINK "${vo_link_target}/${program}" "${CMAKE_BINARY_DIR}/dist/bin/${program}" SYMBOLIC)
    install(FILES ${CMAKE_BINARY_DIR}/dist/bin/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# What the build draws (tools/icons): the page icons and the application icon beside the
# program, and the application icon in the icon theme.
install(FILES ${VO_PROGRAM_DIR}/general.ico ${VO_PROGRAM_DIR}/images.ico
              ${VO_PROGRAM_DIR}/layers.ico ${VO_PROGRAM_DIR}/advanced.ico
              ${VO_PROGRAM_DIR}/vantrel-orbilune.png
        DESTINATION ${VO_PROGRAM_FOLDER})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
