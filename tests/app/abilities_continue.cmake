# A run's abilities survive the process: the autoplayer plays a fresh stage 1 past five minutes of
# stage time (its player invincible, so the run is still one that can be continued; the script
# waits longer, as the level-up choices and the crab fight stop the clock), the process quits
# mid-run, and a new process continues the run the way the lobby's continue offer does
# (--continue). Its first dump shows the same abilities at the same levels, the same experience
# level and experience, and a clock a moment past where the first run stood; its second dump a
# clock that runs on.
# Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -P abilities_continue.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(play name script)
  file(WRITE ${WORK}/${name}.txt "${script}")
  execute_process(COMMAND ${HALCYON} --headless --script ${WORK}/${name}.txt --data-dir ${WORK}/data ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the process failed (${rc}):\n${err}")
  endif()
endfunction()

function(get state out)
  string(JSON value ERROR_VARIABLE missing GET "${state}" ${ARGN})
  if(missing)
    message(FATAL_ERROR "the dump lacks ${ARGN}: ${missing}\n${state}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(check condition what)
  execute_process(COMMAND awk "BEGIN { exit !(${condition}) }" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${what} (${condition})")
  endif()
endfunction()

play(first "wait 0.5
click playButton
wait 450
quit
" --autoplay --dev-invincible --dump-state ${WORK}/quit.json)
play(continued "wait 1.5
expect-scene Game
dump ${WORK}/continued.json
wait 2
dump ${WORK}/later.json
quit
" --continue)

file(READ ${WORK}/quit.json quit)
file(READ ${WORK}/continued.json continued)
file(READ ${WORK}/later.json later)
get("${quit}" quitTime run time)
get("${quit}" quitSequencer run sequencerPlaying)
get("${quit}" quitPlaying run isPlaying)
check("${quitTime} >= 300" "the first run quit before five minutes of stage time, at ${quitTime}")
if(NOT quitSequencer OR NOT quitPlaying)
  message(FATAL_ERROR "the first run should quit mid-run with its clock running (not in a boss fight):\n${quit}")
endif()

get("${quit}" abilitiesBefore abilities)
get("${continued}" abilitiesAfter abilities)
string(JSON owned LENGTH "${abilitiesBefore}")
if(owned LESS 3)
  message(FATAL_ERROR "five minutes of level-ups should have brought several abilities:\n${abilitiesBefore}")
endif()
string(JSON same EQUAL "${abilitiesBefore}" "${abilitiesAfter}")
if(NOT same)
  message(FATAL_ERROR "the continued run's abilities differ:\nquit: ${abilitiesBefore}\ncontinued: ${abilitiesAfter}")
endif()
foreach(field level xp)
  get("${quit}" before xp ${field})
  get("${continued}" after xp ${field})
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "the continued run's experience ${field} is ${after}, the run quit with ${before}")
  endif()
endforeach()
get("${continued}" continuedWindows windows)
string(JSON openWindows LENGTH "${continuedWindows}")
if(NOT openWindows EQUAL 0)
  message(FATAL_ERROR "a continued run with abilities opens no weapon choice: ${continuedWindows}")
endif()

get("${continued}" continuedTime run time)
get("${later}" laterTime run time)
check("${continuedTime} > ${quitTime} && ${continuedTime} - ${quitTime} < 1.5"
      "the continued clock ${continuedTime} does not resume from ${quitTime}")
check("${laterTime} - ${continuedTime} > 1.5" "the continued clock stands: ${continuedTime}, then ${laterTime}")
message(STATUS "quit at ${quitTime} s with ${owned} abilities: ${abilitiesBefore}; continued at ${continuedTime}, then ${laterTime}")
