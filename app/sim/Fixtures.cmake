# Runs daifugo-sim on every case of tests/sim/fixtures/cases.txt and fails unless each event log
# equals the kept <name>.log byte for byte (scripts/sim_fixtures.sh writes them anew).
#   cmake -DSIM=<daifugo-sim> -DFIXTURES=<dir> -DOUT=<dir> -P Fixtures.cmake
file(STRINGS ${FIXTURES}/cases.txt lines)
set(failed)
set(count 0)
foreach(line ${lines})
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  separate_arguments(words UNIX_COMMAND "${line}")
  list(POP_FRONT words name)
  execute_process(COMMAND ${SIM} ${words} --log ${OUT}/fixture-${name}.log
                  WORKING_DIRECTORY ${FIXTURES} RESULT_VARIABLE status OUTPUT_QUIET
                  ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(APPEND failed "${name} (daifugo-sim failed: ${status} ${err})")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FIXTURES}/${name}.log
                          ${OUT}/fixture-${name}.log RESULT_VARIABLE differ)
  if(differ)
    list(APPEND failed "${name} (the log differs from ${FIXTURES}/${name}.log; see ${OUT}/fixture-${name}.log)")
  endif()
  math(EXPR count "${count} + 1")
endforeach()
if(failed)
  string(REPLACE ";" "\n  " failed "${failed}")
  message(FATAL_ERROR "simulator fixtures not reproduced:\n  ${failed}")
endif()
message(STATUS "${count} simulator fixtures reproduced byte for byte")
