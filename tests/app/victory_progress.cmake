# A victory on the first stage through the whole executable: the autoplayer starts a run from a
# preset five seconds before the stage's last boss clip, with the abilities to beat that boss (the
# stage is won only once its last fight is), the run is won, the complete screen is left for the
# menu, and the save has opened the second stage.
# Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -P victory_progress.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/preset.json "{\"startTime\": 865, \"xpLevel\": 20, \"abilities\": [{\"abilityType\": 1100, \"level\": 5}, {\"abilityType\": 102, \"level\": 4}, {\"abilityType\": 105, \"level\": 4}]}")
execute_process(COMMAND ${HALCYON} --headless --autoplay --dev-invincible --preset ${WORK}/preset.json
                        --frames 7200 --data-dir ${WORK}/data --dump-state ${WORK}/state.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}):\n${err}")
endif()
execute_process(COMMAND ${HALCYON} --dump-save ${WORK}/data/game_save
                RESULT_VARIABLE rc OUTPUT_VARIABLE dump ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--dump-save failed (${rc}):\n${err}")
endif()
string(JSON cells LENGTH "${dump}" cells)
math(EXPR last "${cells} - 1")
set(reached "")
foreach(i RANGE ${last})
  string(JSON key GET "${dump}" cells ${i} key)
  if(key STREQUAL "Stage")
    string(JSON reached GET "${dump}" cells ${i} json maxReachedStageId)
  endif()
endforeach()
if(NOT reached STREQUAL "1")
  message(FATAL_ERROR "maxReachedStageId is '${reached}' after winning the first stage, not 1:\n${dump}")
endif()
message(STATUS "maxReachedStageId ${reached}")
