cmake_minimum_required(VERSION 3.25)
# Run by the build (cmake -DROOT=<source root> -P): stops it when a source file
# of the layers includes a header its layer may not include.
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

r27_include_breaches(breaches "${ROOT}")
if(breaches)
  list(JOIN breaches "\n  " report)
  message(FATAL_ERROR "Includes against the layers of cmake/layers.cmake:\n  ${report}")
endif()
