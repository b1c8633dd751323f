# cmake -D VO_CPACK=... -D VO_BUILD_DIR=... -D VO_PACKAGE_DIR=... -P build_package.cmake
# Makes the Debian package of the build tree VO_BUILD_DIR in VO_PACKAGE_DIR, afresh.
file(REMOVE_RECURSE "${VO_PACKAGE_DIR}")
execute_process(COMMAND "${VO_CPACK}" -G DEB -B "${VO_PACKAGE_DIR}"
                WORKING_DIRECTORY "${VO_BUILD_DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 540)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed (${result}):\n${out}\n${err}")
endif()
file(GLOB packages "${VO_PACKAGE_DIR}/*.deb")
message(STATUS "Made ${packages}")
