# trasomat_layer(NAME FOLDER [DEPENDS layer...] [APART subfolder...])
# Makes the static library trasomat_NAME of the sources of FOLDER outside its ui/
# subfolders, linked to the layers it DEPENDS on, and trasomat_NAME_ui of the sources
# inside them, linked to trasomat_NAME and QtWidgets. The subfolders named APART (below
# FOLDER) are layers of their own and none of this one's. Sources are globbed, so a new
# file needs no change here. The DEPENDS lists of the calls follow the layer table of
# tests/structure/include_rules_test.cpp: change both together.
set(TRASOMAT_LOGIC_LAYERS "")
set(TRASOMAT_UI_LAYERS "")

function(trasomat_layer name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEPENDS;APART")
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  set(logic "")
  set(ui "")
  foreach(f IN LISTS found)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/${folder} ${f})
    set(apart FALSE)
    foreach(sub IN LISTS arg_APART)
      string(FIND "${rel}" "${sub}/" at)
      if(at EQUAL 0)
        set(apart TRUE)
      endif()
    endforeach()
    if(apart)
      continue()
    endif()
    if(rel MATCHES "(^|/)ui/")
      list(APPEND ui ${f})
    else()
      list(APPEND logic ${f})
    endif()
  endforeach()

  set(target trasomat_${name})
  add_library(${target} STATIC ${logic})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui)
  foreach(dep IN LISTS arg_DEPENDS)
    target_link_libraries(${target} PUBLIC trasomat_${dep})
  endforeach()
  trasomat_use_pch(${target} logic)
  trasomat_refresh_moc(${target} "${logic}")
  set(TRASOMAT_LOGIC_LAYERS ${TRASOMAT_LOGIC_LAYERS} ${target} PARENT_SCOPE)

  if(ui)
    add_library(${target}_ui STATIC ${ui})
    target_link_libraries(${target}_ui PUBLIC ${target} Qt6::Widgets Qt6::PrintSupport)
    # The window libraries of the layers declared before this one.
    target_link_libraries(${target}_ui PUBLIC ${TRASOMAT_UI_LAYERS})
    trasomat_use_pch(${target}_ui ui)
    trasomat_refresh_moc(${target}_ui "${ui}")
    set(TRASOMAT_UI_LAYERS ${TRASOMAT_UI_LAYERS} ${target}_ui PARENT_SCOPE)
  endif()
endfunction()

# moc must run again when a source file is added to a globbed folder (the glob re-runs
# the configuration): when the target's list differs from the last one, its autogen
# timestamp is dropped, so the next build scans every header again.
function(trasomat_refresh_moc target sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" text "${sources}")
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL text)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${list_file} "${text}")
  endif()
endfunction()
