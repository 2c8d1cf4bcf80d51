# The layers of the tree, lowest first (ARCHITECTURE.md): each entry is one
# layer, its folders separated by blanks. A library links only libraries of
# lower layers; folders of one layer never link each other. The platform
# folders are layers of their own, so that each may link the ones below it.
set(R27_LAYERS
  "platform/data/sqlite/tsql platform/data platform/settings platform/files"
  "platform/data/sqlite platform/data/odbc platform/format"
  "platform/widgets"
  "platform/report"
  "platform/template"
  "workdb core"
  "core/windows reportkit"
  "contracts summaries declarations reports"
  "app")

# The tests that also drive what a layer above or beside their own library
# holds, as "<folder of the tests>:<folder they may link besides>".
set(R27_TEST_LINKS_BEYOND_LAYER
  "core:workdb"                 # the core's tests run on the work database
  "core:core/windows"           # and open the module windows the pickers hand persons to
  "reportkit:core/windows"      # the report pattern prints from a module window
  "summaries:contracts"         # the template runner runs the contract windows' templates
  "summaries:reports")          # the demo defaults print through the printed forms

# r27_folder_layer(<out> <folder>): the index of the folder's layer in
# R27_LAYERS, or -1 for a folder of no layer.
function(r27_folder_layer out folder)
  set(index 0)
  foreach(layer IN LISTS R27_LAYERS)
    separate_arguments(folders UNIX_COMMAND "${layer}")
    if(folder IN_LIST folders)
      set(${out} ${index} PARENT_SCOPE)
      return()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# r27_layer_breaches(<out> <folder> <TEST|LIBRARY> <linked folders...>): the
# linked folders that the library (or the tests) of <folder> may not link.
function(r27_layer_breaches out folder kind)
  r27_folder_layer(own "${folder}")
  set(breaches)
  foreach(linked IN LISTS ARGN)
    r27_folder_layer(theirs "${linked}")
    if(own LESS 0 OR theirs LESS 0 OR theirs GREATER_EQUAL own)
      if(NOT (kind STREQUAL "TEST" AND ("${folder}" STREQUAL "${linked}"
              OR "${folder}:${linked}" IN_LIST R27_TEST_LINKS_BEYOND_LAYER)))
        list(APPEND breaches "${linked}")
      endif()
    endif()
  endforeach()
  set(${out} "${breaches}" PARENT_SCOPE)
endfunction()

# r27_check_layers(): stops the configuration when a library or a test made by
# r27_add_library / r27_add_test links a library against the layers.
function(r27_check_layers)
  get_property(targets GLOBAL PROPERTY R27_LAYERED_TARGETS)
  set(report)
  foreach(target IN LISTS targets)
    get_target_property(folder ${target} R27_FOLDER)
    get_target_property(kind ${target} R27_KIND)
    get_target_property(links ${target} LINK_LIBRARIES)
    set(linked_folders)
    foreach(link IN LISTS links)
      if(TARGET "${link}")
        get_target_property(link_kind ${link} R27_KIND)
        if(link_kind STREQUAL "LIBRARY")
          get_target_property(link_folder ${link} R27_FOLDER)
          list(APPEND linked_folders "${link_folder}")
        endif()
      endif()
    endforeach()
    r27_layer_breaches(breaches "${folder}" ${kind} ${linked_folders})
    if(breaches)
      string(APPEND report "\n  ${target} (${folder}) links ${breaches}")
    endif()
  endforeach()
  if(report)
    message(FATAL_ERROR "Links against the layers of cmake/layers.cmake:${report}")
  endif()
endfunction()

# r27_file_place(<folder out> <kind out> <path>): the folder of the deepest
# layer that holds <path> (relative to the source root), and LIBRARY, or TEST
# for a file of its tests/ or fuzz/ folder; folder "" for a file of no layer.
function(r27_file_place folder_out kind_out path)
  set(place "")
  string(REPLACE " " ";" folders "${R27_LAYERS}")
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" length)
    string(LENGTH "${place}" longest)
    if(path MATCHES "^${folder}/" AND length GREATER longest)
      set(place "${folder}")
    endif()
  endforeach()
  set(kind LIBRARY)
  if(place AND path MATCHES "^${place}/(tests|fuzz)/")
    set(kind TEST)
  endif()
  set(${folder_out} "${place}" PARENT_SCOPE)
  set(${kind_out} ${kind} PARENT_SCOPE)
endfunction()

# r27_include_breach(<out> <file> <included>): TRUE when the file may not
# include the header, both paths relative to the source root. A file includes
# its own folder and what its library (or its tests) may link, never a folder
# of no layer; only tests include test fixtures.
function(r27_include_breach out file included)
  r27_file_place(own kind "${file}")
  r27_file_place(theirs their_kind "${included}")
  set(breach FALSE)
  if(NOT theirs OR (kind STREQUAL "LIBRARY" AND their_kind STREQUAL "TEST"))
    set(breach TRUE)
  elseif(NOT own STREQUAL theirs)
    r27_layer_breaches(breaches "${own}" ${kind} "${theirs}")
    if(breaches)
      set(breach TRUE)
    endif()
  endif()
  set(${out} ${breach} PARENT_SCOPE)
endfunction()

# r27_layered_source_globs(<out> <root>): the patterns of the source files of
# the layers' folders under <root>.
function(r27_layered_source_globs out root)
  set(globs)
  string(REPLACE " " ";" folders "${R27_LAYERS}")
  foreach(folder IN LISTS folders)
    string(REGEX REPLACE "/.*" "" top "${folder}")
    list(APPEND globs "${root}/${top}/*.h" "${root}/${top}/*.cpp")
  endforeach()
  list(REMOVE_DUPLICATES globs)
  set(${out} "${globs}" PARENT_SCOPE)
endfunction()

# r27_include_breaches(<out> <root>): "<file> includes <header>" for every
# include of a source file of the layers under <root> that the layers forbid.
# A quoted include names a file beside the including one or from the root;
# one that names neither (a generated file) is not checked.
function(r27_include_breaches out root)
  r27_layered_source_globs(globs "${root}")
  file(GLOB_RECURSE sources RELATIVE "${root}" ${globs})
  set(breaches)
  foreach(source IN LISTS sources)
    r27_file_place(own kind "${source}")
    if(NOT own)
      continue()
    endif()
    get_filename_component(dir "${root}/${source}" DIRECTORY)
    file(STRINGS "${root}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" name "${line}")
      if(EXISTS "${dir}/${name}")
        get_filename_component(header "${dir}/${name}" ABSOLUTE)
        file(RELATIVE_PATH header "${root}" "${header}")
      elseif(EXISTS "${root}/${name}")
        set(header "${name}")
      else()
        continue()
      endif()
      r27_include_breach(breach "${source}" "${header}")
      if(breach)
        list(APPEND breaches "${source} includes ${header}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${breaches}" PARENT_SCOPE)
endfunction()
