# The fourth stage played headless by the autoplayer with --dev-invincible: the bare autoplayer
# falls there within about a minute, so after two and a half minutes of stage time the player
# must still stand at full health while the crowd is on the field. Only the development turret
# fires: a testing preset without abilities keeps the weapon choice away, and its late level the
# level-up choices, so the crowd is the one the turret alone leaves.
# Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -P dev_invincible_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

file(WRITE ${WORK}/run.txt "wait 0.5
click playButton
wait 1.5
expect-scene Game
wait 149
quit
")
file(WRITE ${WORK}/turret_only.json "{\"startTime\": 0, \"xpLevel\": 39, \"abilities\": []}")
execute_process(COMMAND ${HALCYON} --script ${WORK}/run.txt --autoplay --dev-fire --dev-invincible --stage 4 --seed 3
                        --preset ${WORK}/turret_only.json --data-dir ${WORK}/data --dump-state ${WORK}/state.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}):\n${out}\n${err}")
endif()
file(READ ${WORK}/state.json state)

function(get out)
  string(JSON value ERROR_VARIABLE missing GET "${state}" ${ARGN})
  if(missing)
    message(FATAL_ERROR "the dump lacks ${ARGN}: ${missing}\n${state}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

get(time run time)
get(alive player alive)
get(hp player hp)
get(max_hp player maxHp)
get(enemies enemies alive)
execute_process(COMMAND awk "BEGIN { exit !(${time} >= 149.5 && ${hp} == ${max_hp} && ${enemies} >= 30) }"
                RESULT_VARIABLE bad)
if(bad OR NOT alive STREQUAL "ON")
  message(FATAL_ERROR "expected the player standing unhurt at 2:30 among the crowd, saw time ${time}, "
                      "alive ${alive}, hp ${hp}/${max_hp}, ${enemies} enemies:\n${state}")
endif()
