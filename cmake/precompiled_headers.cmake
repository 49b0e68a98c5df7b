# Precompiled headers: the Qt and standard headers most sources include, parsed once per
# kind of target instead of once per source. Four sets, each precompiled in a small holder
# library of its own and reused by every target of its kind (REUSE_FROM), so a build makes
# four precompiled headers, not one per library:
#   trasomat_pch_logic   the logic layers and the libraries beside them (QtCore, QtGui)
#   trasomat_pch_ui      the window libraries and the program (QtWidgets, QtPrintSupport)
#   trasomat_pch_gtest   the GoogleTest programs (the logic set and gtest, at the tests' -O0)
#   trasomat_pch_uitest  the QtTest window programs (the window set, QtTest and
#                        tests/window_test_main.h, at the tests' -O0)
# The targets of a kind share their compile options; a definition of one target alone
# (a path, say) is harmless as long as these headers do not use it. With ccache, the
# compiler launcher must allow the headers' time macros and definitions
# (CCACHE_SLOPPINESS=pch_defines,time_macros), which trasomat_ccache_sloppiness adds.
# TRASOMAT_PCH=OFF builds without them. A unity build has them off: its batches parse the
# headers once each anyway, and loading a precompiled file of some hundred megabytes into
# every batch costs as much as it saves, besides making the files themselves.
if(TRASOMAT_UNITY)
  option(TRASOMAT_PCH "Precompile the Qt and standard headers" OFF)
else()
  option(TRASOMAT_PCH "Precompile the Qt and standard headers" ON)
endif()

# ccache compiles with precompiled headers only when told that their time macros and
# definitions may differ; a launcher of ccache given without it gets it here.
function(trasomat_ccache_sloppiness)
  set(launcher "${CMAKE_CXX_COMPILER_LAUNCHER}")
  if(NOT TRASOMAT_PCH OR NOT launcher MATCHES "ccache" OR launcher MATCHES "CCACHE_SLOPPINESS")
    return()
  endif()
  list(GET launcher 0 first)
  if(first STREQUAL "env" OR first MATCHES "/env$")
    list(INSERT launcher 1 "CCACHE_SLOPPINESS=pch_defines,time_macros")
  else()
    list(PREPEND launcher env "CCACHE_SLOPPINESS=pch_defines,time_macros")
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER "${launcher}" PARENT_SCOPE)
endfunction()
trasomat_ccache_sloppiness()

# Few headers on purpose: GCC loads the whole precompiled file into every compile, and
# its size grows with each Qt module header (QString alone makes some 90 MB). These are
# the headers nearly every source includes; more would cost more to load than they save.
set(TRASOMAT_PCH_LOGIC
    <algorithm> <array> <cmath> <cstdint> <memory> <optional> <utility> <vector>
    <QColor> <QString> <QStringList>)
set(TRASOMAT_PCH_UI ${TRASOMAT_PCH_LOGIC} <QWidget>)

function(trasomat_pch_holder name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS;HEADERS;OPTIONS")
  set(source ${PROJECT_BINARY_DIR}/generated/${name}.cpp)
  file(GENERATE OUTPUT ${source} CONTENT "// The holder of the precompiled headers ${name}.\n")
  add_library(${name} STATIC ${source})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  target_compile_options(${name} PRIVATE ${arg_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

if(TRASOMAT_PCH)
  trasomat_pch_holder(trasomat_pch_logic LIBS Qt6::Core Qt6::Gui HEADERS ${TRASOMAT_PCH_LOGIC})
  trasomat_pch_holder(trasomat_pch_ui LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport
                      HEADERS ${TRASOMAT_PCH_UI})
endif()

# The target uses the precompiled headers of its kind (logic, ui or gtest).
function(trasomat_use_pch target kind)
  if(TRASOMAT_PCH)
    target_precompile_headers(${target} REUSE_FROM trasomat_pch_${kind})
  endif()
endfunction()

# The test programs' own compile options: their code is not optimised (-O0), while the
# program's code they link keeps the build type's -O2. The tests' code compiles a third
# faster so, and what they measure is the program's code, not their own.
set(TRASOMAT_TEST_OPTIONS -O0)

# The test holders, once GoogleTest is found (tests/CMakeLists.txt).
function(trasomat_test_pch_holders)
  if(TRASOMAT_PCH)
    trasomat_pch_holder(trasomat_pch_gtest LIBS Qt6::Core Qt6::Gui GTest::gtest GTest::gmock
                        HEADERS ${TRASOMAT_PCH_LOGIC} <gtest/gtest.h> OPTIONS ${TRASOMAT_TEST_OPTIONS})
    trasomat_pch_holder(trasomat_pch_uitest
                        LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Test
                        HEADERS ${TRASOMAT_PCH_UI} ${PROJECT_SOURCE_DIR}/tests/window_test_main.h
                        OPTIONS ${TRASOMAT_TEST_OPTIONS})
  endif()
endfunction()

# A window test program's sources all see HEADER (its QTEST_MAIN), precompiled or forced in.
function(trasomat_use_window_test_header target header)
  if(TRASOMAT_PCH)
    trasomat_use_pch(${target} uitest)
  else()
    target_compile_options(${target} PRIVATE -include ${header})
  endif()
endfunction()
