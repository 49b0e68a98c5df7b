# Parses the sources of one program with clang, as scripts/random-use and scripts/fuzz build
# the program, so that code one compiler takes and the other refuses is found by the suite
# and not by the next sanitizer run. Only the syntax and the types are checked, source by
# source as the build compiles them (the batches of a unity build).
#   cmake -DCOMPILER=<clang++> -DCOMMANDS=<compile_commands.json> -DTARGET=<target>
#         -P clang_syntax.cmake
# The flags are the target's own, taken from the build's compilation database.
if(NOT COMPILER)
  message(FATAL_ERROR "clang++-14 is missing: bash scripts/setup-deps installs it")
endif()
file(STRINGS "${COMMANDS}" lines REGEX "\"command\": .*CMakeFiles/${TARGET}\\.dir/")
if(NOT lines)
  message(FATAL_ERROR "${COMMANDS} holds no compile command of ${TARGET}")
endif()
set(refused)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[ \t]*\"command\": \"(.*)\",?[ \t]*$" "\\1" command "${line}")
  string(REPLACE "\\\"" "\"" command "${command}")
  string(REPLACE "\\\\" "\\" command "${command}")
  separate_arguments(words UNIX_COMMAND "${command}")
  list(POP_FRONT words) # the build's own compiler
  set(flags)
  set(source)
  set(next)
  foreach(word IN LISTS words)
    if(next STREQUAL "-o")
      set(next)
    elseif(next STREQUAL "-c")
      set(source "${word}")
      set(next)
    elseif(word STREQUAL "-o" OR word STREQUAL "-c")
      set(next "${word}")
    else()
      list(APPEND flags "${word}")
    endif()
  endforeach()
  # The moc files of the program are Qt's own; its sources and test files are ours.
  if(source MATCHES "_autogen/")
    continue()
  endif()
  execute_process(COMMAND "${COMPILER}" ${flags} -fsyntax-only "${source}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(APPEND refused "${source}")
  endif()
endforeach()
if(refused)
  message(FATAL_ERROR "clang refuses: ${refused}")
endif()
