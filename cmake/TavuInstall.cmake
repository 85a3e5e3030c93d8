# Installing the designer as a desktop application: the program, its menu entry, the calendar file
# type with its icon, and the manual. `cmake --install build --prefix DIR`, DESTDIR honoured.
include(GNUInstallDirs)

if(TARGET tavucal)
  install(TARGETS tavucal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS tavucal_designer LIBRARY DESTINATION ${TAVU_PRIVATE_DIR})
  install(TARGETS tavucal_printer_paper RUNTIME DESTINATION ${TAVU_PRIVATE_DIR})
endif()

set(_tavu_res ${PROJECT_SOURCE_DIR}/resources)
install(FILES ${_tavu_res}/desktop/tavucal.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# update-mime-database reads every XML in packages/; the file name only has to be unique there.
install(FILES ${_tavu_res}/desktop/tavucal-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME tavucal.xml)
install(FILES ${_tavu_res}/icons/tavucal.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Desktops look a file type's icon up by the type's name with "/" replaced by "-".
install(FILES ${_tavu_res}/icons/tavucal_document.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME application-x-tavu-calendar.svg)
install(FILES ${_tavu_res}/help/manual.html ${_tavu_res}/help/manual_en.html
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${_tavu_res}/package/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Generated files: the version goes into the metainfo, the manual pages and the changelog; manual
# pages and changelog are installed compressed, as Debian wants them.
set(_tavu_gen ${PROJECT_BINARY_DIR}/generated/share)
configure_file(${_tavu_res}/desktop/tavucal.metainfo.xml.in
               ${_tavu_gen}/jp.tavu.tavucal.metainfo.xml @ONLY)
install(FILES ${_tavu_gen}/jp.tavu.tavucal.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${_tavu_res}/man/tavucal.1 ${_tavu_gen}/man/tavucal.1 @ONLY)
configure_file(${_tavu_res}/man/ja/tavucal.1 ${_tavu_gen}/man/ja/tavucal.1.in @ONLY)
configure_file(${_tavu_res}/package/changelog ${_tavu_gen}/changelog @ONLY)
# groff does not break lines of Japanese by itself; the script marks where it may.
add_custom_command(
  OUTPUT ${_tavu_gen}/man/ja/tavucal.1
  COMMAND env LC_ALL=C sed -E -f ${_tavu_res}/man/ja/breaks.sed ${_tavu_gen}/man/ja/tavucal.1.in
          > ${_tavu_gen}/man/ja/tavucal.1
  DEPENDS ${_tavu_gen}/man/ja/tavucal.1.in ${_tavu_res}/man/ja/breaks.sed
  VERBATIM)
set(_tavu_gz)
foreach(_f man/tavucal.1 man/ja/tavucal.1 changelog)
  add_custom_command(
    OUTPUT ${_tavu_gen}/${_f}.gz
    COMMAND gzip -9 -n -c ${_tavu_gen}/${_f} > ${_tavu_gen}/${_f}.gz
    DEPENDS ${_tavu_gen}/${_f}
    VERBATIM)
  list(APPEND _tavu_gz ${_tavu_gen}/${_f}.gz)
endforeach()
add_custom_target(tavu_docs ALL DEPENDS ${_tavu_gz})
install(FILES ${_tavu_gen}/man/tavucal.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_tavu_gen}/man/ja/tavucal.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
install(FILES ${_tavu_gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The designs a new calendar can start from; plain calendar files, so --export can use them too.
file(GLOB _tavu_templates ${_tavu_res}/templates/*.cln)
install(FILES ${_tavu_templates} DESTINATION ${CMAKE_INSTALL_DATADIR}/tavucal/templates)

# Into a live prefix, refresh the caches the desktop reads, or the new file type and icons stay
# unknown until something else triggers it. Staged installs (DESTDIR) leave that to the package's
# own hooks. A missing tool or a failure is not fatal: the files are in place either way.
install(CODE "set(_tavu_datadir \"${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    set(_share "${CMAKE_INSTALL_PREFIX}/${_tavu_datadir}")
    find_program(_tavu_mime update-mime-database)
    find_program(_tavu_apps update-desktop-database)
    find_program(_tavu_icons gtk-update-icon-cache)
    if(_tavu_mime)
      execute_process(COMMAND ${_tavu_mime} "${_share}/mime" OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(_tavu_apps)
      execute_process(COMMAND ${_tavu_apps} -q "${_share}/applications" OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(_tavu_icons AND EXISTS "${_share}/icons/hicolor/index.theme")
      execute_process(COMMAND ${_tavu_icons} -q -t "${_share}/icons/hicolor" OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
]])

if(TAVU_TESTS AND TARGET tavucal)
  add_test(NAME Install.DesktopIntegration
           COMMAND sh ${PROJECT_SOURCE_DIR}/tests/install/check_install.sh
                   ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
  # A second, release build of only what is installed, packed as a .deb and unpacked into a
  # scratch root.
  add_test(NAME Install.DebianPackage
           COMMAND sh ${PROJECT_SOURCE_DIR}/tests/install/check_package.sh
                   ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/package ${PROJECT_VERSION})
  set_tests_properties(Install.DebianPackage PROPERTIES TIMEOUT 900)
  # Two more release builds, in two folders, give the same binaries and the same .deb; slow, so
  # labelled for `ctest -LE packaging` to leave out.
  add_test(NAME Install.ReproducibleBuild
           COMMAND sh ${PROJECT_SOURCE_DIR}/tests/install/check_reproducible.sh
                   ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/reproducible ${PROJECT_VERSION})
  set_tests_properties(Install.ReproducibleBuild PROPERTIES TIMEOUT 1800 LABELS packaging)
  # `ctest -LE packaging` leaves out every test of this label: the rest of the suite then runs in
  # seconds. `make test` and CI run them all.
  set_tests_properties(Install.DesktopIntegration Install.DebianPackage PROPERTIES LABELS packaging)
endif()
