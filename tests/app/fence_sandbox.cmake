# The fence development scene plays for fifteen seconds without an error in the log: the round
# fence closes around the walker and then gives way to the box, as the state dump shows, with
# both kinds of enemy shot and the warning circles in play, leaving a screenshot of each fence.
# Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -P fence_sandbox.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/tour.txt "wait 3
dump ${WORK}/round.json
screenshot ${WORK}/round.png
wait 12
dump ${WORK}/rect.json
screenshot ${WORK}/rect.png
quit
")
execute_process(COMMAND ${HALCYON} --headless --scene "Fence Sandbox" --script ${WORK}/tour.txt --data-dir ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Fence Sandbox failed (${rc}):\n${out}\n${err}")
endif()
string(FIND "${out}${err}" "[error]" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "Fence Sandbox logged an error:\n${out}\n${err}")
endif()

function(expect_near file value expected tolerance)
  execute_process(COMMAND awk "BEGIN { d = ${value} - (${expected}); exit !(d < ${tolerance} && d > -${tolerance}) }"
                  RESULT_VARIABLE apart)
  if(apart)
    message(FATAL_ERROR "${file}: ${value} where ${expected} was expected")
  endif()
endfunction()

foreach(shot round rect)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "Fence Sandbox left no screenshot of the ${shot} fence")
  endif()
  file(READ ${WORK}/${shot}.json state)
  string(JSON kind ERROR_VARIABLE missing GET "${state}" fence kind)
  if(missing)
    message(FATAL_ERROR "${shot}.json shows no fence: ${missing}\n${state}")
  endif()
  string(JSON x GET "${state}" fence center 0)
  string(JSON y GET "${state}" fence center 1)
  set(${shot}_kind ${kind})
  set(${shot}_x ${x})
  set(${shot}_y ${y})
endforeach()
# The walker starts at the origin and the arena stands half a unit above where it is when the
# fence rises (it has taken its first step by then).
if(NOT round_kind STREQUAL "Round")
  message(FATAL_ERROR "after 3 s the fence is ${round_kind}, not Round")
endif()
expect_near(round.json ${round_x} 0 0.1)
expect_near(round.json ${round_y} 0.5 0.1)
file(READ ${WORK}/round.json state)
string(JSON radius GET "${state}" fence radius)
expect_near(round.json ${radius} 4.2 1e-4)
if(NOT rect_kind STREQUAL "Rect")
  message(FATAL_ERROR "after 15 s the fence is ${rect_kind}, not Rect")
endif()
file(READ ${WORK}/rect.json state)
string(JSON width GET "${state}" fence size 0)
string(JSON height GET "${state}" fence size 1)
expect_near(rect.json ${width} 5.4 1e-4)
expect_near(rect.json ${height} 8.4 1e-4)
