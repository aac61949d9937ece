# Runs daifugo-sim twice with the same seed and arguments and fails unless both runs succeed
# and write the same event log byte for byte and the same summary but for its timings.
#   cmake -DSIM=<daifugo-sim> -DOUT=<dir> -DARGS="--games;8;--seed;31;--level;16" -P Reproduce.cmake
foreach(run a b)
  execute_process(COMMAND ${SIM} ${ARGS} --log ${OUT}/sim-${run}.log
                  RESULT_VARIABLE status OUTPUT_VARIABLE summary_${run} ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "daifugo-sim failed (${status}): ${err}")
  endif()
  string(REGEX REPLACE "\"(wall_s|games_per_s|mean|p99|max)\":[0-9.e+-]+" "" summary_${run}
         "${summary_${run}}")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/sim-a.log ${OUT}/sim-b.log
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the two event logs differ")
endif()
if(NOT summary_a STREQUAL summary_b)
  message(FATAL_ERROR "the two summaries differ:\n${summary_a}\n${summary_b}")
endif()
