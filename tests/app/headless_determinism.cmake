# Two headless runs with the same seed must print the same summary; another seed must differ.
# The seeds are told apart on the core demo, whose objects wander at random; the game's own
# first scene and a stage run steered by the autoplayer (the field laid around a walking player)
# must repeat too, each stage run in a data directory of its own so that the second does not
# start from the save the first left. Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -P headless_determinism.cmake
function(run name seed frames out)
  execute_process(COMMAND ${HALCYON} --headless --frames ${frames} --seed ${seed} ${ARGN}
                          --data-dir ${WORK}/data-${name}-${seed}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "halcyon --seed ${seed} ${ARGN} exited with ${rc}:\n${stderr}")
  endif()
  set(${out} "${stdout}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
run(demo 7 600 first --scene "Core Demo")
run(demo 7 600 second --scene "Core Demo")
run(demo 8 600 other --scene "Core Demo")
if(NOT first STREQUAL second)
  message(FATAL_ERROR "same seed, different runs:\n${first}\n${second}")
endif()
if(first STREQUAL other)
  message(FATAL_ERROR "seeds 7 and 8 gave the same run:\n${first}")
endif()
if(NOT first MATCHES "frames=600 ")
  message(FATAL_ERROR "unexpected summary: ${first}")
endif()

run(menu 7 120 menuFirst)
run(menu 7 120 menuSecond)
if(NOT menuFirst STREQUAL menuSecond)
  message(FATAL_ERROR "the main menu ran differently with the same seed:\n${menuFirst}\n${menuSecond}")
endif()
run(stageA 7 600 stageFirst --scene Game --autoplay)
run(stageB 7 600 stageSecond --scene Game --autoplay)
if(NOT stageFirst STREQUAL stageSecond)
  message(FATAL_ERROR "the stage run went differently with the same seed:\n${stageFirst}\n${stageSecond}")
endif()
if(NOT stageFirst MATCHES "scenes=\\[Game\\]")
  message(FATAL_ERROR "the stage run did not stay in the Game scene: ${stageFirst}")
endif()
message(STATUS "${first}${menuFirst}${stageFirst}")
