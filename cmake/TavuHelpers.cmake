# tavu_library(NAME DEPS...): a static library from every .cpp in the calling folder of src/.
# The tavu_ libraries among DEPS are also the layers whose headers the folder may include: the
# layer check (tavu_write_layers, cmake/CheckLayers.cmake) takes them from here, so a new library
# joins the check by being declared.
function(tavu_library name)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(_uses "")
  foreach(_dep ${ARGN})
    if(_dep MATCHES "^tavu_")
      list(APPEND _uses ${_dep})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TAVU_LAYER_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY TAVU_LAYER_FOLDER_${name} ${_folder})
  set_property(GLOBAL PROPERTY TAVU_LAYER_USES_${name} ${_uses})
endfunction()

# The layers below `name`: every tavu_ library it links, directly or through another.
function(tavu_layers_below name out)
  set(_below "")
  get_property(_todo GLOBAL PROPERTY TAVU_LAYER_USES_${name})
  while(_todo)
    list(POP_FRONT _todo _lib)
    if(NOT _lib IN_LIST _below)
      list(APPEND _below ${_lib})
      get_property(_more GLOBAL PROPERTY TAVU_LAYER_USES_${_lib})
      list(APPEND _todo ${_more})
    endif()
  endwhile()
  set(${out} ${_below} PARENT_SCOPE)
endfunction()

# Writes `file`: one line per library, "folder: folders it may include".
function(tavu_write_layers file)
  set(_text "")
  get_property(_libs GLOBAL PROPERTY TAVU_LAYER_LIBRARIES)
  foreach(_lib ${_libs})
    get_property(_folder GLOBAL PROPERTY TAVU_LAYER_FOLDER_${_lib})
    tavu_layers_below(${_lib} _below)
    set(_folders "")
    foreach(_b ${_below})
      get_property(_f GLOBAL PROPERTY TAVU_LAYER_FOLDER_${_b})
      list(APPEND _folders ${_f})
    endforeach()
    list(JOIN _folders " " _joined)
    string(APPEND _text "${_folder}: ${_joined}\n")
  endforeach()
  file(WRITE ${file} "${_text}")
endfunction()

# tavu_test(NAME DEPS...): one GoogleTest executable from every .cpp in the calling folder.
# The fixtures folder is passed in TAVU_FIXTURES. Widget tests put themselves on the offscreen
# platform (tests/support/widget_test_main.h).
function(tavu_test name)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE TAVU_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  target_link_libraries(${name} PRIVATE ${ARGN})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TAVU_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
endfunction()
