# daifugo_library(NAME folder-name DEPS <libraries its headers use> [PRIVATE <libraries only its
# sources use>])
# Builds every .cpp under the calling folder (recursively) into one static library named
# daifugo_<NAME>; a folder of headers only becomes an INTERFACE library. Headers are included
# relative to the repository root ("match/Card.h") and, for the engine, as <engine/...>; which
# folder may include which is held by scripts/check_layers.sh (cmake/layers.txt).
function(daifugo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(daifugo_${name} STATIC ${srcs})
    target_include_directories(daifugo_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(daifugo_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE})
  else()
    add_library(daifugo_${name} INTERFACE)
    target_include_directories(daifugo_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(daifugo_${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE})
  endif()
  set_property(GLOBAL APPEND PROPERTY DAIFUGO_LIBRARIES daifugo_${name})
endfunction()

# daifugo_test(NAME DEPS ...): one GoogleTest executable from tests/<NAME>/*.cpp
function(daifugo_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  # A folder's tests link its own library (and what that needs); the engine, library and data
  # layers stand alone, higher layers get the scene builders and with them everything.
  set(deps)
  if(TARGET daifugo_${name})
    list(APPEND deps daifugo_${name})
  endif()
  if(NOT name MATCHES "^(engine|lib|data)$" AND TARGET daifugo_scenes)
    list(APPEND deps daifugo_scenes)
  endif()
  if(NOT deps)
    set(deps ${ARG_DEPS})
  endif()
  target_link_libraries(test_${name} PRIVATE ${deps} daifugo_testsupport GTest::gtest GTest::gtest_main)
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "DAIFUGO_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp;DAIFUGO_DATA_DIR=${CMAKE_BINARY_DIR}/test-tmp/data")
endfunction()

# daifugo_fuzz(NAME SOURCES src... DEPS lib...): one libFuzzer target fuzz_<NAME> (only in a
# DAIFUGO_FUZZ build, compiled by clang). Its seed inputs live in fuzz/corpus/<NAME>/.
function(daifugo_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT DAIFUGO_FUZZ)
    return()
  endif()
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers fuzz_${name})
endfunction()
