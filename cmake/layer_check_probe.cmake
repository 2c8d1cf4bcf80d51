cmake_minimum_required(VERSION 3.25)
# Run by CTest (cmake -P): the layer check of cmake/layers.cmake on links made up
# for it.
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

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
expect(platform/data/sqlite LIBRARY platform/data/sqlite/tsql FALSE)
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
