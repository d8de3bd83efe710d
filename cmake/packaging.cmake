# Installed as a desktop program: the executable, its manual page, its menu entry, its software
# centre metadata and its icons, with the licence and the changelog; and a Debian package of it.
include(GNUInstallDirs)
set(package uniform-bsplines)
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${package})

set(CPACK_PACKAGE_NAME ${package})
set(CPACK_PACKAGE_CONTACT "Uniform B-splines maintainers <maintainers@users.noreply.c-seed-198fbd7f.example>")

install(TARGETS uniform-bsplines RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped executable also loses the compilers' notes, as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/uniform-bsplines\")
  endif()")
install(FILES data/${package}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Software centres find the metadata under its component's identifier.
file(STRINGS data/${package}.metainfo.xml component_id REGEX "<id>")
string(REGEX REPLACE ".*<id>(.*)</id>.*" "\\1" component_id "${component_id}")
install(FILES data/${package}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${component_id}.metainfo.xml)
install(FILES data/${package}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY data/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual page and the changelog compressed as Debian wants them: at the highest level,
# without a name or a time stamp, so that every build gives the same bytes.
set(compressed)
foreach(file ${package}.1 changelog)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/${file})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/data/${file} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS data/${file}
    VERBATIM)
  list(APPEND compressed ${copy}.gz)
endforeach()
add_custom_target(compressed-docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${package}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${docdir})

# The copyright file in Debian's machine-readable format, holding LICENSE's copyright line and
# permission text: the text indented by one space, its blank lines written " .".
file(READ LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_line "${license}")
set(copyright_holders ${CMAKE_MATCH_1})
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n\n" "" license_text "${license}")
string(STRIP "${license_text}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text " ${license_text}")
configure_file(data/copyright.in copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${docdir})

# The Debian package; dpkg-shlibdeps finds the libraries it needs (Qt 6 Widgets). Lines of the
# description stay within 80 columns.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for clamped uniform B-spline curves")
set(CPACK_PACKAGE_DESCRIPTION "Click control points onto a drawing area, choose the degree, and draw the
control polygon and the clamped uniform B-spline curve, its knot spans
alternately red and blue. Dragging a point redraws the curve live with the
traces of the two de Boor points whose segment touches it. Made for learning
and teaching geometric modelling.")
set(CPACK_STRIP_FILES ON)
# cpack names the build machine's architecture; a cross-built package is of its target's.
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
  execute_process(COMMAND dpkg-architecture -qDEB_HOST_ARCH -t ${CMAKE_LIBRARY_ARCHITECTURE}
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font the panel's captions are measured for, where MS Sans Serif is missing, and Qt's
# platform plugin for a Wayland session without an X server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-wayland")
include(CPack)
