cmake_minimum_required(VERSION 3.25)
# Run by CTest (cmake -DWORK=<scratch folder> -P): the layer check of
# cmake/layers.cmake on links and includes made up for it.
# The made-up tree is written and removed in a folder of its own under WORK,
# which must be given: nothing else is touched.
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
if(NOT WORK)
  message(FATAL_ERROR "give the scratch folder: cmake -DWORK=<folder> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
set(TREE "${WORK}/made_up_tree")

# expect(<folder> <TEST|LIBRARY> <linked folder> <breach: TRUE|FALSE>)
function(expect folder kind linked breach)
  r27_layer_breaches(found "${folder}" ${kind} "${linked}")
  if(breach AND NOT found)
    message(SEND_ERROR "${kind} of ${folder} linking ${linked} passed the check")
  elseif(NOT breach AND found)
    message(SEND_ERROR "${kind} of ${folder} linking ${linked} was refused")
  endif()
endfunction()

expect(platform/widgets LIBRARY platform/report TRUE)    # upward within the platform
expect(platform/report LIBRARY platform/widgets FALSE)
expect(platform/data LIBRARY platform/settings TRUE)      # beside it
expect(platform/embedded LIBRARY platform/embedded/tsql FALSE)
expect(platform/data LIBRARY platform/embedded TRUE)
expect(core LIBRARY workdb TRUE)
expect(core LIBRARY reportkit TRUE)
expect(reportkit LIBRARY core FALSE)
expect(contracts LIBRARY summaries TRUE)                 # one subsystem includes another
expect(summaries LIBRARY platform/template FALSE)
expect(app LIBRARY reports FALSE)
expect(bench LIBRARY core TRUE)                         # a folder of no layer
expect(core TEST workdb FALSE)                          # the documented exceptions
expect(core TEST core/windows FALSE)
expect(summaries TEST reports FALSE)
expect(summaries TEST declarations TRUE)
expect(reports TEST summaries TRUE)
expect(platform/widgets TEST platform/report TRUE)
expect(contracts TEST contracts FALSE)

# expect_include(<file> <included header> <breach: TRUE|FALSE>)
function(expect_include file header breach)
  r27_include_breach(found "${file}" "${header}")
  if(breach AND NOT found)
    message(SEND_ERROR "${file} including ${header} passed the check")
  elseif(NOT breach AND found)
    message(SEND_ERROR "${file} including ${header} was refused")
  endif()
endfunction()

expect_include(platform/embedded/tsql/tsql_amounts.cpp platform/embedded/embedded_server.h TRUE)
expect_include(platform/embedded/embedded_server.cpp platform/embedded/tsql/tsql_amounts.h FALSE)
expect_include(platform/embedded/procedures.cpp platform/embedded/sqlite_util.h FALSE)  # its own folder
expect_include(platform/data/dataset.cpp platform/embedded/procedures.h TRUE)             # the embedded server is above the data sets
expect_include(core/f_login.cpp reportkit/report_dispatcher.h TRUE)
expect_include(reportkit/report_dispatcher.cpp core/subsystem_hooks.h FALSE)
expect_include(summaries/f_zest.cpp contracts/zlecenia.h TRUE)
expect_include(core/tests/tst_login.cpp workdb/schema.h FALSE)                # a documented exception
expect_include(contracts/tests/tst_listy.cpp summaries/report.h TRUE)
expect_include(platform/data/odbc/tests/tst_odbc_values.cpp platform/data/tests/forward_read_cases.h FALSE)
expect_include(platform/data/odbc/values.cpp platform/data/tests/forward_read_cases.h TRUE)  # a library includes no test fixture
expect_include(platform/report/fuzz/fuzz_report_file.cpp platform/report/report_model.h FALSE)
expect_include(platform/report/fuzz/fuzz_report_file.cpp platform/template/template_xml.h TRUE)
expect_include(core/globals.cpp bench/timing.h TRUE)                          # a folder of no layer

# The scan of a tree: the upward include of a made-up tree is found, with the
# file that makes it; an include beside the file and a generated one pass.
file(REMOVE_RECURSE "${TREE}")
file(WRITE "${TREE}/platform/embedded/server.h" "#pragma once\n")
file(WRITE "${TREE}/platform/embedded/tsql/amounts.h" "#pragma once\n")
file(WRITE "${TREE}/platform/embedded/tsql/amounts.cpp"
  "#include \"platform/embedded/tsql/amounts.h\"\n  #  include \"platform/embedded/server.h\" // up\n#include <QtCore/QString>\n")
file(WRITE "${TREE}/platform/embedded/server.cpp"
  "#include \"server.h\"\n#include \"platform/embedded/tsql/amounts.h\"\n#include \"server.moc\"\n")
r27_include_breaches(found "${TREE}")
set(wanted "platform/embedded/tsql/amounts.cpp includes platform/embedded/server.h")
if(NOT found STREQUAL wanted)
  message(SEND_ERROR "the scan of a made-up tree found \"${found}\", not \"${wanted}\"")
endif()
file(REMOVE_RECURSE "${TREE}")
