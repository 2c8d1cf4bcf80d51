# cmake -DDATABASE=<compile_commands.json> -DSOURCE=<tree> -DOUTPUT=<file> -DCOMPILER=<clang++>
#       -DPCH_OUTPUT=<file> -DPCH_DIR=<folder>
#       [-DCOMPILED=<compile_commands.json of a clang build>] -P syntax_commands.cmake
# Writes one shell command a line: each compilation of the tree's own sources
# (not the generated ones) given to COMPILER for -fsyntax-only, without its output
# and without the precompiled header of the build the database comes from (so that
# each source is read with the includes it names). The sources of the COMPILED
# database that it did compile are left out: a clang build with the same warnings
# has read them.
# The test programs' own sources (tst_*), all of which include QtTest's header,
# are read with that header precompiled by clang, made once for each set of their
# flags into PCH_DIR by the commands of PCH_OUTPUT, which run first; the fixtures
# beside them are read as the program's sources are. The test folders' own paths
# (QT_TESTCASE_*) and include folders take no part in the header, so they do not
# split the sets.
cmake_minimum_required(VERSION 3.25)
file(READ "${DATABASE}" database)
set(compiled_files "")
if(COMPILED AND EXISTS "${COMPILED}")
  file(READ "${COMPILED}" compiled)
  string(JSON compiled_count LENGTH "${compiled}")
  math(EXPR compiled_last "${compiled_count} - 1")
  foreach(i RANGE ${compiled_last})
    string(JSON file GET "${compiled}" ${i} file)
    string(JSON directory GET "${compiled}" ${i} directory)
    string(JSON command GET "${compiled}" ${i} command)
    string(REGEX MATCH " -o [^ ]+" object "${command}")
    string(SUBSTRING "${object}" 4 -1 object)
    if(object AND EXISTS "${directory}/${object}")
      list(APPEND compiled_files "${file}")
    endif()
  endforeach()
endif()
string(JSON count LENGTH "${database}")
math(EXPR last "${count} - 1")
set(commands "")
set(pch_commands "")
set(pch_keys "")
foreach(i RANGE ${last})
  string(JSON file GET "${database}" ${i} file)
  string(JSON directory GET "${database}" ${i} directory)
  string(JSON command GET "${database}" ${i} command)
  cmake_path(IS_PREFIX SOURCE "${file}" NORMALIZE in_tree)
  cmake_path(IS_PREFIX directory "${file}" NORMALIZE generated)
  if(NOT in_tree OR generated OR file IN_LIST compiled_files)
    continue()
  endif()
  string(FIND "${command}" " " compiler_end)
  string(SUBSTRING "${command}" ${compiler_end} -1 arguments)
  set(command "${COMPILER}${arguments}")
  string(REGEX REPLACE " -o [^ ]+" "" command "${command}")
  string(REGEX REPLACE " -MD -MT [^ ]+ -MF [^ ]+" "" command "${command}")
  string(REGEX REPLACE " -Winvalid-pch -include [^ ]+" "" command "${command}")
  get_filename_component(name "${file}" NAME)
  if(command MATCHES " -DQT_TESTLIB_LIB " AND name MATCHES "^tst_")
    string(REGEX REPLACE " -c [^ ]+| -DQT_TESTCASE_[A-Z]+=[^ ]+| -I[^ ]+" "" flags "${command}")
    string(MD5 key "${flags}")
    set(pch "${PCH_DIR}/${key}.pch")
    if(NOT key IN_LIST pch_keys)
      list(APPEND pch_keys ${key})
      string(APPEND pch_commands "${flags} -x c++-header ${SOURCE}/cmake/clang_test_pch.h -o ${pch}\n")
    endif()
    string(APPEND command " -include-pch ${pch}")
  endif()
  string(APPEND commands "cd ${directory} && ${command} -fsyntax-only\n")
endforeach()
file(WRITE "${OUTPUT}" "${commands}")
file(MAKE_DIRECTORY "${PCH_DIR}")
file(WRITE "${PCH_OUTPUT}" "${pch_commands}")
