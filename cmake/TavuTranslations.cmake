# The English translation of the interface. The Japanese texts in the code are the sources;
# `cmake --build build --target update_translations` gathers new or changed texts into the .ts
# file (lupdate), where their English is written, and the build compiles it into the designer
# (src/app). The sources lupdate reads are every file the build compiles into the program: every
# tavu_ library and the executables, as their CMakeLists list them, so that no folder is missed.
# The test Translations.AnUpdateChangesNothing (tests/translations) runs the same update on a
# copy and fails when it would add, drop or change an entry, or leave one without English.
set(TAVU_TS_FILE ${PROJECT_SOURCE_DIR}/resources/translations/tavucal_en.ts)
set(TAVU_LUPDATE_OPTIONS -source-language ja -no-obsolete -locations none
                         -tr-function-alias translate+=CoreText,QT_TRANSLATE_NOOP+=CORE_TEXT_NOOP)

# Called from the top-level CMakeLists once every target of the program is declared.
function(tavu_add_update_translations)
  get_property(_targets GLOBAL PROPERTY TAVU_LAYER_LIBRARIES)
  list(APPEND _targets tavucal tavucal_designer tavucal_printer_paper)
  set(_sources "")
  foreach(_target ${_targets})
    if(NOT TARGET ${_target})
      continue()
    endif()
    get_target_property(_dir ${_target} SOURCE_DIR)
    get_target_property(_files ${_target} SOURCES)
    foreach(_f ${_files})
      if(NOT _f MATCHES "\\.(cpp|h)$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE ${_f})
        set(_f ${_dir}/${_f})
      endif()
      if(_f MATCHES "^${PROJECT_SOURCE_DIR}/src/")
        list(APPEND _sources ${_f})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES _sources)
  qt_add_lupdate(tavu_app TS_FILES ${TAVU_TS_FILE} SOURCES ${_sources} OPTIONS ${TAVU_LUPDATE_OPTIONS})
  # Where the test finds the update's own project description.
  set(TAVU_LUPDATE_PROJECT ${CMAKE_CURRENT_BINARY_DIR}/.lupdate/tavu_app_project.cmake
      PARENT_SCOPE)
endfunction()
