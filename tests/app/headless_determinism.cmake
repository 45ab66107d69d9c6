# Two headless runs with the same seed must print the same summary; another seed must differ.
# Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -P headless_determinism.cmake
function(run seed out)
  execute_process(COMMAND ${HALCYON} --headless --frames 600 --seed ${seed} --data-dir ${WORK}/data-${seed}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "halcyon --seed ${seed} exited with ${rc}:\n${stderr}")
  endif()
  set(${out} "${stdout}" PARENT_SCOPE)
endfunction()

run(7 first)
run(7 second)
run(8 other)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "same seed, different runs:\n${first}\n${second}")
endif()
if(first STREQUAL other)
  message(FATAL_ERROR "seeds 7 and 8 gave the same run:\n${first}")
endif()
if(NOT first MATCHES "frames=600 ")
  message(FATAL_ERROR "unexpected summary: ${first}")
endif()
message(STATUS "${first}")
