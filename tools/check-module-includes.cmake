# Fails when a file includes a header of a module its target does not link, or another module's
# internal header (see cmake/ModuleIncludes.cmake, which writes the manifest at configure time).
#   cmake -DROOT=<repository> -DMANIFEST=<build>/module-includes.cmake -P tools/check-module-includes.cmake
# Only quoted includes with a folder are checked ("editor/document/layout_file.h"); a bare name is a
# file of the same folder or a generated one.
cmake_minimum_required(VERSION 3.25)
include(${MANIFEST})

set(internal_headers "")
foreach(folder IN LISTS RV_FOLDERS)
  string(MAKE_C_IDENTIFIER "${folder}" key)
  list(APPEND internal_headers ${RV_FOLDER_INTERNAL_${key}})
endforeach()

set(problems "")
set(checked 0)

# Checks the includes of file (relative to ROOT) against the folders it may include from.
macro(check_includes file allowed unlinked)
  file(STRINGS ${ROOT}/${file} include_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(own_folder ${file} DIRECTORY)
  foreach(line IN LISTS include_lines)
    string(REGEX MATCH "\"([^\"]+)\"" ignored "${line}")
    set(included "${CMAKE_MATCH_1}")
    if(NOT included MATCHES "/")
      continue()
    endif()
    get_filename_component(included_folder ${included} DIRECTORY)
    if(NOT included_folder IN_LIST ${allowed})
      list(APPEND problems "${file}: includes \"${included}\" of ${included_folder}, ${unlinked}")
    elseif(included IN_LIST internal_headers AND NOT included_folder STREQUAL own_folder)
      list(APPEND problems "${file}: includes \"${included}\", an internal header of ${included_folder}")
    endif()
  endforeach()
  math(EXPR checked "${checked} + 1")
endmacro()

foreach(target IN LISTS RV_TARGETS)
  foreach(source IN LISTS RV_SOURCES_${target})
    check_includes(${source} RV_ALLOWED_${target} "which target ${target} does not link")
  endforeach()
endforeach()

foreach(folder IN LISTS RV_FOLDERS)
  if(folder STREQUAL ".")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${folder}" key)
  file(GLOB headers RELATIVE ${ROOT} ${ROOT}/${folder}/*.h)
  foreach(header IN LISTS headers)
    check_includes(${header} RV_FOLDER_ALLOWED_${key} "which no target of ${folder} links")
  endforeach()
endforeach()

if(problems)
  list(REMOVE_DUPLICATES problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Includes that cross the module boundaries:\n  ${text}\n"
                      "Link the module whose header is needed (target_link_libraries), or move the code.")
endif()
message(STATUS "module includes: ${checked} files checked, each includes only the modules it links")
