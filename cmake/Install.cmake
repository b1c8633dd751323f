# The installed layout: the programs in bin, the data they ship with in share/vantrel-orbilune
# (where an installed program looks for it), the two ways of starting the updater at login, the
# settings window's desktop entry with the application icon, the software-centre metadata, the
# manual pages, and the licences and credits of the shipped data. Everything is placed
# relative to the prefix given when installing (`cmake --install build --prefix P`, the
# Makefile's PREFIX, or the package's /usr), below DESTDIR when that is set; nothing depends
# on the prefix the build was configured with.
include(GNUInstallDirs)
set(VO_DATA_FOLDER ${CMAKE_INSTALL_DATADIR}/vantrel-orbilune)
set(VO_DOC_FOLDER ${CMAKE_INSTALL_DATADIR}/doc/vantrel-orbilune)
set(VO_PROGRAMS vantrel-orbilune vantrel-orbilune-render vantrel-orbilune-screensaver)
foreach(dir CMAKE_INSTALL_BINDIR CMAKE_INSTALL_DATADIR CMAKE_INSTALL_MANDIR)
    if(IS_ABSOLUTE "${${dir}}")
        message(FATAL_ERROR "${dir} (${${dir}}) must be a folder relative to the prefix")
    endif()
endforeach()
# The programs find their data at ../share/vantrel-orbilune from their own folder.
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
    message(FATAL_ERROR "The programs look for their data in ../share/vantrel-orbilune from "
                        "their own folder: CMAKE_INSTALL_BINDIR must be bin and "
                        "CMAKE_INSTALL_DATADIR share")
endif()

# Every rule belongs to one component, so the package's install (cmake/Package.cmake) keeps
# its own list of files (install_manifest_program.txt) apart from that of `make install`.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME program)

# First the user service and the autostart entry, written for the prefix being installed to;
# the script stops the install before anything is copied when the prefix cannot be named in
# them.
install(CODE "
    set(VO_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
    set(VO_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(VO_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallStartup.cmake)

install(TARGETS ${VO_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${VO_DATA_FOLDER} PATTERN README.md EXCLUDE)

# What the build draws (tools/icons): the page icons and the application icon in the data
# folder, and the application icon in the icon theme.
install(FILES ${VO_PROGRAM_DIR}/general.ico ${VO_PROGRAM_DIR}/images.ico
              ${VO_PROGRAM_DIR}/layers.ico ${VO_PROGRAM_DIR}/advanced.ico
              ${VO_PROGRAM_DIR}/vantrel-orbilune.png
        DESTINATION ${VO_DATA_FOLDER})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# What software centres show (AppStream), and the licences and credits of what ships.
install(FILES ${PROJECT_SOURCE_DIR}/dist/com.vantrel.orbilune.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright DESTINATION ${VO_DOC_FOLDER})

# The manual pages (docs/man) and the changelog, compressed as Debian keeps them: gzip -9n,
# without a name or time stamp, so the same source gives the same file.
set(VO_PACKAGE_MAINTAINER "Vantrel Software <orbilune@vantrel.example>" CACHE STRING
    "Who the package and its changelog name as maintainer: a name and an e-mail address")
find_program(VO_GZIP gzip REQUIRED)
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog.in ${CMAKE_BINARY_DIR}/dist/changelog @ONLY)
set(vo_compressed)
foreach(source ${PROJECT_SOURCE_DIR}/docs/man/vantrel-orbilune.1
               ${PROJECT_SOURCE_DIR}/docs/man/vantrel-orbilune-render.1
               ${PROJECT_SOURCE_DIR}/docs/man/vantrel-orbilune-screensaver.1
               ${CMAKE_BINARY_DIR}/dist/changelog)
    get_filename_component(name ${source} NAME)
    set(output ${CMAKE_BINARY_DIR}/dist/${name}.gz)
    add_custom_command(OUTPUT ${output}
                       COMMAND ${VO_GZIP} -9nc ${source} > ${output}
                       DEPENDS ${source})
    list(APPEND vo_compressed ${output})
endforeach()
add_custom_target(vo_compressed_docs ALL DEPENDS ${vo_compressed})
foreach(program ${VO_PROGRAMS})
    install(FILES ${CMAKE_BINARY_DIR}/dist/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/dist/changelog.gz DESTINATION ${VO_DOC_FOLDER})
