# cmake -DTRASOMAT_SOURCE=... -DSCRATCH=... -DGENERATOR=... -DMAKE_PROGRAM=...
#       -DCXX_COMPILER=... -DBUILD_TYPE=... -DQT6_DIR=... -DTARGETS=a,b -P subproject_build.cmake
# Writes a project to SCRATCH that adds TRASOMAT_SOURCE with add_subdirectory(), configures
# it and builds TARGETS (comma-separated) two jobs at a time. Fails when either step fails.
foreach(var TRASOMAT_SOURCE SCRATCH GENERATOR CXX_COMPILER TARGETS)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "subproject_build.cmake: ${var} is not set")
  endif()
endforeach()

file(MAKE_DIRECTORY ${SCRATCH}/source)
file(WRITE ${SCRATCH}/source/CMakeLists.txt
"cmake_minimum_required(VERSION 3.25)
project(trasomat_as_subproject LANGUAGES CXX)
add_subdirectory(\"${TRASOMAT_SOURCE}\" trasomat)
")

set(configure_args -S ${SCRATCH}/source -B ${SCRATCH}/build -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
if(MAKE_PROGRAM)
  list(APPEND configure_args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
if(BUILD_TYPE)
  list(APPEND configure_args -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
endif()
if(QT6_DIR)
  list(APPEND configure_args -DQt6_DIR=${QT6_DIR})
endif()

execute_process(COMMAND ${CMAKE_COMMAND} ${configure_args} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring the project as a subproject failed (${result})")
endif()

string(REPLACE "," ";" targets "${TARGETS}")
execute_process(COMMAND ${CMAKE_COMMAND} --build ${SCRATCH}/build -j2 --target ${targets}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "building ${TARGETS} of the project as a subproject failed (${result})")
endif()
