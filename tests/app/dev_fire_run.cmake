# The first stage played headless by the autoplayer for three minutes of stage time (the script
# waits longer: the level-up choices it answers stop the stage clock meanwhile), the player
# shooting bolts at the closest enemy (--dev-fire) besides the weapon it chose. The dump at the end
# must show the fight: enemies alive and enemies killed, counted by kind consistently, and the
# HUD's top bar showing the same kill count and the stage clock the run is at; the save written
# at the quit agrees on the kills and holds the run's gold the HUD showed. The player collects the
# gems and coins of the kills: it has gained levels, and the save holds the level and experience
# the dump shows; the pickups lying on the field add up by kind.
# Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -P dev_fire_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

file(WRITE ${WORK}/run.txt "wait 0.5
click playButton
wait 1.5
expect-scene Game
wait 210
quit
")
# The dump and the quit save are both written as the process quits: they see the same frame.
execute_process(COMMAND ${HALCYON} --script ${WORK}/run.txt --autoplay --dev-fire --seed 5 --data-dir ${WORK}/data
                        --dump-state ${WORK}/state.json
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

# Three minutes of stage time, the player still standing: the fight went on all along.
get(time run time)
get(alive player alive)
execute_process(COMMAND awk "BEGIN { exit !(${time} >= 179.5) }" RESULT_VARIABLE short)
if(short)
  message(FATAL_ERROR "the run stopped at ${time} s of stage time, short of three minutes:\n${state}")
endif()
if(NOT alive)
  message(FATAL_ERROR "the player fell before three minutes were up:\n${state}")
endif()

# Enemies alive and killed; the kinds add up to the live count.
get(enemiesAlive enemies alive)
get(kills enemies kills)
if(NOT enemiesAlive GREATER 0 OR NOT kills GREATER 0)
  message(FATAL_ERROR "expected enemies alive and killed, found ${enemiesAlive} alive and ${kills} killed")
endif()
string(JSON kinds LENGTH "${state}" enemies byType)
set(sum 0)
math(EXPR last "${kinds} - 1")
foreach(i RANGE ${last})
  string(JSON kind MEMBER "${state}" enemies byType ${i})
  get(count enemies byType ${kind})
  math(EXPR sum "${sum} + ${count}")
endforeach()
if(NOT sum EQUAL enemiesAlive)
  message(FATAL_ERROR "the kinds add up to ${sum}, the live count is ${enemiesAlive}")
endif()

# The top bar shows what the dump says.
get(shownKills hud kills)
if(NOT shownKills STREQUAL "${kills}")
  message(FATAL_ERROR "the HUD shows \"${shownKills}\" kills, the run counted ${kills}")
endif()
get(shownClock hud clock)
execute_process(COMMAND awk "BEGIN { t = int(${time}); printf \"%02d:%02d\", int(t / 60) % 60, t % 60 }"
                OUTPUT_VARIABLE clock)
if(NOT shownClock STREQUAL clock)
  message(FATAL_ERROR "the HUD's clock shows \"${shownClock}\" at ${time} s of stage time (expected \"${clock}\")")
endif()
execute_process(COMMAND ${HALCYON} --dump-save ${WORK}/data/game_save OUTPUT_VARIABLE save RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the save of the run could not be read (${rc})")
endif()
function(record key out)
  string(JSON cells LENGTH "${save}" cells)
  math(EXPR last "${cells} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${save}" cells ${i} key)
    if(name STREQUAL key)
      string(JSON json GET "${save}" cells ${i} json)
      set(${out} "${json}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "the save has no \"${key}\" record:\n${save}")
endfunction()
record(Stage stageRecord)
string(JSON savedKills GET "${stageRecord}" enemiesKilled)
if(NOT savedKills EQUAL kills)
  message(FATAL_ERROR "the save counts ${savedKills} kills, the dump ${kills}")
endif()
record(temp_gold runGold)
string(JSON gold GET "${runGold}" amount)
get(shownGold hud gold)
if(NOT shownGold STREQUAL "${gold}")
  message(FATAL_ERROR "the HUD's gold shows \"${shownGold}\", the run holds ${gold}")
endif()

# Levels gained from collected gems, kept in the record as they came.
get(level xp level)
get(xp xp xp)
get(target xp target)
if(NOT level GREATER 0)
  message(FATAL_ERROR "three minutes of kills raised no level:\n${state}")
endif()
string(JSON savedLevel GET "${stageRecord}" xpLevel)
string(JSON savedXp GET "${stageRecord}" xp)
execute_process(COMMAND awk "BEGIN { d = ${savedXp} - ${xp}; exit !(d * d < 1e-8 && ${xp} < ${target}) }" RESULT_VARIABLE differs)
if(NOT savedLevel EQUAL level OR differs)
  message(FATAL_ERROR "the save holds level ${savedLevel} with ${savedXp} experience, the dump level ${level} "
                      "with ${xp} of ${target}")
endif()
get(lying drops alive)
string(JSON dropKinds LENGTH "${state}" drops byType)
set(dropSum 0)
if(dropKinds GREATER 0)
  math(EXPR last "${dropKinds} - 1")
  foreach(i RANGE ${last})
    string(JSON kind MEMBER "${state}" drops byType ${i})
    get(count drops byType ${kind})
    math(EXPR dropSum "${dropSum} + ${count}")
  endforeach()
endif()
if(NOT dropSum EQUAL lying)
  message(FATAL_ERROR "the pickups add up to ${dropSum} by kind, ${lying} lie on the field")
endif()
message(STATUS "at ${time} s: ${enemiesAlive} enemies alive in ${kinds} kinds, ${kills} killed; "
               "the HUD shows ${shownClock}, ${shownKills} kills, ${shownGold} gold; level ${level} with ${xp} of "
               "${target}, ${lying} pickups lying")
