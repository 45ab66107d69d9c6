# Plays a script against a fresh data directory, then reads the save it left.
# Invoked as: cmake -DHALCYON=<exe> -DSCRIPT=<file> -DWORK=<dir> -P end_to_end.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# Scripts may name files under the work directory as ${WORK}.
file(READ ${SCRIPT} text)
string(REPLACE "\${WORK}" "${WORK}" text "${text}")
file(WRITE ${WORK}/script.txt "${text}")

execute_process(COMMAND ${HALCYON} --script ${WORK}/script.txt --data-dir ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the script failed (${rc}):\n${err}")
endif()

execute_process(COMMAND ${HALCYON} --dump-save ${WORK}/data/game_save
                RESULT_VARIABLE rc OUTPUT_VARIABLE dump ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--dump-save failed (${rc}):\n${err}")
endif()
message(STATUS "${dump}")
foreach(expected
    "\"key\": \"gold\""
    "\"key\": \"temp_gold\""
    "\"key\": \"Stage\""
    "\"amount\": 0"
    "\"isPlaying\": false"
    "\"resetAbilities\": true"
    "\"selectedStageId\": 0")
  string(FIND "${dump}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected ${expected} in the save:\n${dump}")
  endif()
endforeach()
