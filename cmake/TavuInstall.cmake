# Installing the designer as a desktop application: the program, its menu entry, the calendar file
# type with its icon, and the manual. `cmake --install build --prefix DIR`, DESTDIR honoured.
include(GNUInstallDirs)

if(TARGET tavucal)
  install(TARGETS tavucal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
install(FILES ${_tavu_res}/help/manual.html DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
                   ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
endif()
