# The Qt headers of cmake/qt_pch.h, precompiled once and reused by every
# library (one precompiled header per library took 150 MB each in a sanitizer
# build).
add_library(r27_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_owner.cpp)
target_link_libraries(r27_pch PRIVATE Qt6::Core)
target_precompile_headers(r27_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/qt_pch.h)

# The sanitizer test build compiles the libraries, and the header they share,
# with -O1, as AddressSanitizer's documentation advises: the suites spend most of
# their time in the libraries (the embedded server, the stand-in procedures),
# which run about a quarter faster so, and compile about as fast. The test programs
# stay unoptimised: optimising their long test functions costs more than it saves.
set(R27_LIBRARY_OPTIONS "")
if(R27_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(R27_LIBRARY_OPTIONS -O1)
endif()
target_compile_options(r27_pch PRIVATE ${R27_LIBRARY_OPTIONS})

# The Qt headers of the test programs (cmake/qt_test_pch.h), precompiled once for
# every test program and fixture library that links Qt Widgets (r27_use_test_pch).
if(R27_BUILD_TESTS)
  add_library(r27_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_owner.cpp)
  target_link_libraries(r27_test_pch PRIVATE Qt6::Widgets)
  target_precompile_headers(r27_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/qt_test_pch.h)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# Notes the folder of a library (or of the library whose tests a test program
# holds) for r27_check_layers().
function(r27_record_layered_target name kind dir)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
  set_target_properties(${name} PROPERTIES R27_FOLDER "${folder}" R27_KIND ${kind})
  set_property(GLOBAL APPEND PROPERTY R27_LAYERED_TARGETS ${name})
endfunction()

# r27_add_library(<name> SOURCES <files...> [DEPS <targets...>])
# One library per folder: static, or shared when BUILD_SHARED_LIBS is on (the
# test build, so that a hundred test programs do not each carry a copy of the
# whole program). Its public include root is the source root, so headers are
# included by their path from the top ("core/f_dialog.h").
function(r27_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  # The fuzz build makes a few libraries only, each without the shared header.
  if(NOT R27_FUZZ)
    target_precompile_headers(${name} REUSE_FROM r27_pch)
  endif()
  target_compile_options(${name} PRIVATE ${R27_LIBRARY_OPTIONS})
  r27_record_layered_target(${name} LIBRARY ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# r27_test_environment(<test> <locale> [FULL_LEAK_STACKS])
# How every test runs: headless, in a fixed locale, with LeakSanitizer on (the
# leaks that are not ours suppressed by cmake/lsan.supp), and with room for a
# test function that builds several demo databases under the sanitizers on a
# busy two-core machine (QtTest's own limit is five minutes; a suite may raise
# it further). The suites of one run share the demo servers they build
# (R27_DEMO_CACHE, emptied by the run's first test, demo_cache_reset). FULL_LEAK_STACKS
# records whole stacks through Qt's code (slower), for suppressions that name a
# frame below it.
function(r27_test_environment test locale)
  set(asan detect_leaks=1)
  if("FULL_LEAK_STACKS" IN_LIST ARGN)
    string(APPEND asan ":fast_unwind_on_malloc=0")
  endif()
  set_tests_properties(${test} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=1200000;LC_ALL=${locale};R27_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR};R27_DEMO_CACHE=${R27_DEMO_CACHE};ASAN_OPTIONS=${asan};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
    FIXTURES_REQUIRED demo_cache)
endfunction()

# The folder of the demo servers shared by the suites of one CTest run.
set(R27_DEMO_CACHE ${PROJECT_BINARY_DIR}/demo-cache)

# r27_register_test(<test> <executable target> <locale> [FULL_LEAK_STACKS])
# Registers a run of a QtTest executable with CTest through cmake/run_test.sh:
# a run that skips any test function shows as Skipped, never as Passed.
function(r27_register_test test target locale)
  add_test(NAME ${test} COMMAND ${PROJECT_SOURCE_DIR}/cmake/run_test.sh $<TARGET_FILE:${target}>)
  set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE 77)
  r27_test_environment(${test} ${locale} ${ARGN})
endfunction()

# r27_add_test(<name> SOURCES <files...> DEPS <targets...> [LABELS <labels...>] [FULL_LEAK_STACKS]
#              [COST <seconds>])
# A QtTest executable registered with CTest, run headless. COST, about the
# seconds the suite takes on two cores, makes CTest start the longest suites
# first, so that a clean run (no timings of an earlier one) does not end on one
# long suite while the other cores wait.
function(r27_add_test name)
  if(NOT R27_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "FULL_LEAK_STACKS" "COST" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt6::Test)
  set_property(GLOBAL APPEND PROPERTY R27_TEST_PROGRAMS ${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set(leak_stacks)
  if(ARG_FULL_LEAK_STACKS)
    set(leak_stacks FULL_LEAK_STACKS)
  endif()
  r27_register_test(${name} ${name} C.UTF-8 ${leak_stacks})
  get_filename_component(library_dir ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  r27_record_layered_target(${name} TEST ${library_dir})
  set(labels unit ${ARG_LABELS})
  set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  if(ARG_COST)
    set_tests_properties(${name} PROPERTIES COST ${ARG_COST})
  endif()
endfunction()

# Whether Qt6::Widgets is among what <target> links, directly or through the
# libraries it links.
function(r27_links_widgets out target)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    if(current STREQUAL "Qt6::Widgets")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    get_target_property(imported ${current} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(links ${current} LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Gives the test programs (and the fixture libraries named) that link Qt Widgets
# the test programs' precompiled header. Called once every target is defined: a
# program that does not link Widgets is compiled without the QT_WIDGETS_LIB the
# header was made with, which makes the header unusable.
function(r27_use_test_pch)
  if(NOT R27_BUILD_TESTS)
    return()
  endif()
  get_property(programs GLOBAL PROPERTY R27_TEST_PROGRAMS)
  foreach(program IN LISTS programs ARGN)
    r27_links_widgets(widgets ${program})
    if(widgets)
      target_precompile_headers(${program} REUSE_FROM r27_test_pch)
      # A test program's meta-object code is in its own source (tst_*.moc): the
      # file AUTOMOC compiles beside it is nearly empty, and loading the header
      # would be most of its time.
      get_target_property(binary_dir ${program} BINARY_DIR)
      set_source_files_properties(${binary_dir}/${program}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${program}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# r27_add_fuzz_target(<name> <library> SEEDS <folder>|GENERATED_SEEDS)
# A libFuzzer target made of <name>.cpp in the current fuzz/ folder (R27_FUZZ
# builds only). Its seed inputs are the files of <folder>, or, GENERATED_SEEDS,
# what the target writes when run with R27_FUZZ_SEEDS=<folder>. scripts/fuzz
# builds every target and runs it over its seeds (build/fuzz/fuzz_targets.txt).
function(r27_add_fuzz_target name library)
  cmake_parse_arguments(ARG "GENERATED_SEEDS" "SEEDS" "" ${ARGN})
  add_executable(${name} ${name}.cpp)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${library})
  set(seeds generated)
  if(NOT ARG_GENERATED_SEEDS)
    get_filename_component(seeds ${ARG_SEEDS} ABSOLUTE)
  endif()
  set_property(GLOBAL APPEND PROPERTY R27_FUZZ_TARGETS "${name} $<TARGET_FILE:${name}> ${seeds}")
endfunction()

# Writes the list of fuzz targets that scripts/fuzz reads: one line each,
# "<name> <program> <seed folder or 'generated'>".
function(r27_write_fuzz_target_list)
  get_property(targets GLOBAL PROPERTY R27_FUZZ_TARGETS)
  list(JOIN targets "\n" text)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/fuzz_targets.txt CONTENT "${text}\n")
endfunction()

# Every target of the folder and the folders below it.
function(r27_targets_below out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    r27_targets_below(below ${subdir})
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives every target that AUTOMOC serves the moc of cmake/moc.sh.in, which leaves
# out the compiler's own include folders. Called once every target is defined.
function(r27_moc_without_compiler_includes)
  get_target_property(R27_MOC Qt6::moc IMPORTED_LOCATION)
  if(NOT R27_MOC)
    return() # a Qt that names its moc per configuration keeps its own
  endif()
  set(R27_COMPILER_INCLUDE_ARGS "")
  foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    string(APPEND R27_COMPILER_INCLUDE_ARGS " -I${dir}")
  endforeach()
  string(STRIP "${R27_COMPILER_INCLUDE_ARGS}" R27_COMPILER_INCLUDE_ARGS)
  set(moc ${PROJECT_BINARY_DIR}/moc.sh)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/moc.sh.in ${moc} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  r27_targets_below(targets ${PROJECT_SOURCE_DIR})
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${moc})
    endif()
  endforeach()
endfunction()
