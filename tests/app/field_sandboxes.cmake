# Every stage's field development scene builds from the shipped data and walks for ten seconds
# without an error in the log, leaving a screenshot of the walk.
# Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -P field_sandboxes.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(stage 1 2 3 4 5)
  execute_process(COMMAND ${HALCYON} --headless --scene "Field Sandbox ${stage}" --frames 600
                          --screenshot ${WORK}/field_${stage}.png --data-dir ${WORK}/data
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Field Sandbox ${stage} failed (${rc}):\n${out}\n${err}")
  endif()
  string(FIND "${out}${err}" "[error]" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "Field Sandbox ${stage} logged an error:\n${out}\n${err}")
  endif()
  if(NOT EXISTS ${WORK}/field_${stage}.png)
    message(FATAL_ERROR "Field Sandbox ${stage} left no screenshot")
  endif()
endforeach()
