# The Windows program's downloads (target package-windows): a zip of the program, its licence and
# a short readme, and a setup program made with NSIS. The texts get Windows line ends.
set(stage ${CMAKE_BINARY_DIR}/package-windows)
set(zip ${CMAKE_BINARY_DIR}/uniform-bsplines-${PROJECT_VERSION}-windows-x86_64.zip)
set(setup ${CMAKE_BINARY_DIR}/uniform-bsplines-${PROJECT_VERSION}-setup.exe)
set(VERSION ${PROJECT_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/data/windows/README.txt ${CMAKE_BINARY_DIR}/README.unix.txt @ONLY)
# The setup's licence page: LICENSE with each paragraph on one line, which the page wraps to its
# width, instead of LICENSE's own line breaks.
set(licencepage ${CMAKE_BINARY_DIR}/licence-page.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(STRIP "${licence}" licence)
string(REGEX REPLACE "\n\n+" "\r" licence "${licence}")
string(REPLACE "\n" " " licence "${licence}")
string(REPLACE "\r" "\r\n\r\n" licence "${licence}")
file(CONFIGURE OUTPUT ${licencepage} CONTENT "${licence}\r\n" @ONLY)
find_program(MAKENSIS makensis)
find_program(ZIP zip)
find_program(STRIP_WINDOWS x86_64-w64-mingw32-strip)

add_custom_command(OUTPUT ${zip} ${setup}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage} ${zip} ${setup}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  COMMAND ${STRIP_WINDOWS} -o ${stage}/uniform-bsplines.exe $<TARGET_FILE:uniform-bsplines>
  COMMAND sed "s/$/\\r/" ${PROJECT_SOURCE_DIR}/LICENSE > ${stage}/LICENSE.txt
  COMMAND sed "s/$/\\r/" ${CMAKE_BINARY_DIR}/README.unix.txt > ${stage}/README.txt
  COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${ZIP} -q -X ${zip} uniform-bsplines.exe LICENSE.txt README.txt
  COMMAND ${MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${stage} -DLICENCEPAGE=${licencepage} -DICON=${PROJECT_SOURCE_DIR}/data/windows/uniform-bsplines.ico
    -DOUTFILE=${setup} ${PROJECT_SOURCE_DIR}/data/windows/installer.nsi
  DEPENDS uniform-bsplines ${PROJECT_SOURCE_DIR}/LICENSE ${licencepage} ${CMAKE_BINARY_DIR}/README.unix.txt
    ${PROJECT_SOURCE_DIR}/data/windows/installer.nsi ${PROJECT_SOURCE_DIR}/data/windows/uniform-bsplines.ico
  VERBATIM)
add_custom_target(package-windows DEPENDS ${zip} ${setup})
set(WINDOWS_SETUP ${setup})
