# Helpers shared by every module's CMakeLists.

set(RV_CORE_TARGETS "" CACHE INTERNAL "toolkit-free core libraries")

function(rv_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(RV_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
    # GCC's flow analysis reports false maybe-uninitialized warnings inside the standard library
    # (std::function in std::regex) once the sanitizers instrument the code.
    if(RV_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
  endif()
endfunction()

# rv_core_library(name SOURCES ... DEPS ...): a static library of the toolkit-free core.
function(rv_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  rv_warnings(${name})
  set(RV_CORE_TARGETS ${RV_CORE_TARGETS} ${name} CACHE INTERNAL "toolkit-free core libraries")
endfunction()

# rv_core_test(name SOURCES ... DEPS ...): a GoogleTest program registered with CTest (label core).
function(rv_core_test name)
  if(NOT RV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  rv_warnings(${name})
  if(CMAKE_CROSSCOMPILING)
    # A cross build runs each test program whole through the emulator (Wine): listing and starting
    # every test on its own would start the emulator hundreds of times.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS core TIMEOUT 300)
  else()
    gtest_discover_tests(${name}
      PROPERTIES LABELS core
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# Fails the configure step when a core library links Qt, directly or through another library.
function(rv_check_core_is_qt_free)
  foreach(target IN LISTS RV_CORE_TARGETS)
    set(pending ${target})
    set(seen "")
    while(pending)
      list(POP_FRONT pending current)
      if(current IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${current})
      if(current MATCHES "Qt")
        message(FATAL_ERROR "core library ${target} links ${current}; the core must stay free of Qt")
      endif()
      if(TARGET ${current})
        get_target_property(links ${current} LINK_LIBRARIES)
        if(links)
          list(APPEND pending ${links})
        endif()
        get_target_property(ilinks ${current} INTERFACE_LINK_LIBRARIES)
        if(ilinks)
          list(APPEND pending ${ilinks})
        endif()
      endif()
    endwhile()
  endforeach()
endfunction()

# rv_qt_test(name SOURCES ... DEPS ...): a QtTest program run by CTest under the offscreen platform
# (label shell), each in a scratch HOME so no state leaks between runs.
function(rv_qt_test name)
  if(NOT RV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt6::Test)
  rv_warnings(${name})
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${PROJECT_SOURCE_DIR}/tools/scratch-home.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS shell TIMEOUT 120)
endfunction()

# rv_fuzz_target(name SOURCES ... DEPS ...): a libFuzzer program; its seed corpus is fuzz/corpus/<name>.
function(rv_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  rv_warnings(${name})
  set(RV_FUZZ_TARGETS ${RV_FUZZ_TARGETS} ${name} CACHE INTERNAL "fuzz targets")
endfunction()
