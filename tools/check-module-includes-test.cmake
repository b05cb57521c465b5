# The include check on a small project of two modules, "lower" and "upper" (upper links lower):
# a clean tree builds; a deliberate include of upper's header in lower, and one of lower's internal
# header in upper, each make the build fail with a message naming the file and the header.
#   cmake -DCHECK=<tools/check-module-includes.cmake> -DSCRATCH=<folder> -P check-module-includes-test.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(modules ${CHECK} DIRECTORY)
get_filename_component(modules ${modules}/../cmake/ModuleIncludes.cmake ABSOLUTE)
set(tree ${SCRATCH}/tree)
set(build ${SCRATCH}/build)
file(REMOVE_RECURSE ${SCRATCH})

file(WRITE ${tree}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(include_check_fixture LANGUAGES CXX)
include(${modules})
add_subdirectory(lower)
add_subdirectory(upper)
rv_check_module_includes()
")
file(WRITE ${tree}/lower/CMakeLists.txt "add_library(lower STATIC lower.cpp)
target_include_directories(lower PUBLIC \${PROJECT_SOURCE_DIR})
rv_internal_headers(lower helper.h)
")
file(WRITE ${tree}/upper/CMakeLists.txt "add_library(upper STATIC upper.cpp)
target_link_libraries(upper PUBLIC lower)
")
file(WRITE ${tree}/lower/lower.h "int Lower();\n")
file(WRITE ${tree}/lower/helper.h "int Helper();\n")
file(WRITE ${tree}/upper/upper.h "int Upper();\n")
set(clean_lower "#include \"lower/lower.h\"\n#include \"lower/helper.h\"\nint Lower() { return 1; }\n")
set(clean_upper "#include \"upper/upper.h\"\n#include \"lower/lower.h\"\nint Upper() { return Lower(); }\n")

# Writes the two sources and builds the check; fails this test unless the outcome is the expected one.
function(expect_check lower upper should_pass expected_text)
  file(WRITE ${tree}/lower/lower.cpp "${lower}")
  file(WRITE ${tree}/upper/upper.cpp "${upper}")
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target check_module_includes
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(should_pass AND NOT result EQUAL 0)
    message(FATAL_ERROR "the check refused a clean tree:\n${output}")
  endif()
  if(NOT should_pass AND result EQUAL 0)
    message(FATAL_ERROR "the check let this through: ${expected_text}\n${output}")
  endif()
  if(NOT output MATCHES "${expected_text}")
    message(FATAL_ERROR "the check's output does not say \"${expected_text}\":\n${output}")
  endif()
endfunction()

file(WRITE ${tree}/lower/lower.cpp "${clean_lower}")
file(WRITE ${tree}/upper/upper.cpp "${clean_upper}")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${build} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fixture project does not configure:\n${output}")
endif()
expect_check("${clean_lower}" "${clean_upper}" TRUE "each includes only the modules it links")
expect_check("#include \"upper/upper.h\"\nint Lower() { return 1; }\n" "${clean_upper}" FALSE
             "lower/lower.cpp: includes \"upper/upper.h\" of upper, which target lower does not link")
expect_check("${clean_lower}" "#include \"lower/helper.h\"\nint Upper() { return 2; }\n" FALSE
             "upper/upper.cpp: includes \"lower/helper.h\", an internal header of lower")
file(WRITE ${tree}/lower/lower.h "#include \"upper/upper.h\"\nint Lower();\n")
expect_check("${clean_lower}" "${clean_upper}" FALSE
             "lower/lower.h: includes \"upper/upper.h\" of upper, which no target of lower links")
file(REMOVE_RECURSE ${SCRATCH})
