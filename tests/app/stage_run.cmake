# A stage run driven from the outside, read back through --dump-state (each new run first takes
# the first weapon its weapon choice offers):
#  1. the arrow keys walk the player for 2 s: the dumped position moves by the character's speed
#     times 2 s (the player walks at full speed from the first frame, so one frame's step of slack;
#     the body takes each step at the next physics step, so the dump waits for the last one);
#  2. a run quit mid-way and then continued with --continue is the same stage (the third, chosen
#     with --stage, so a forgotten selection cannot pass for it), and its clock resumes where it
#     stood; the HUD's clock shows the run's time as mm:ss;
#  3. --autoplay alone goes from start-up through PLAY into the selected stage and walks the
#     chosen character through the stick.
# Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -P stage_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(play name script)
  file(WRITE ${WORK}/${name}.txt "${script}")
  execute_process(COMMAND ${HALCYON} --script ${WORK}/${name}.txt --data-dir ${WORK}/data ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the script failed (${rc}):\n${err}")
  endif()
endfunction()

function(read_state file out)
  file(READ ${file} json)
  set(${out} "${json}" PARENT_SCOPE)
endfunction()

# CMake has no floating-point arithmetic; awk does the comparison.
function(expect_near what actual expected tolerance)
  execute_process(COMMAND awk "BEGIN { d = ${actual} - (${expected}); if (d < 0) d = -d; exit !(d <= ${tolerance}) }"
                  RESULT_VARIABLE far)
  if(far)
    message(FATAL_ERROR "${what}: ${actual}, expected ${expected} within ${tolerance}")
  endif()
  message(STATUS "${what}: ${actual} (expected ${expected} within ${tolerance})")
endfunction()

# The HUD's clock of a dump is its run time in whole minutes and seconds.
function(expect_hud_clock what state)
  string(JSON time GET "${state}" run time)
  string(JSON clock GET "${state}" hud clock)
  execute_process(COMMAND awk "BEGIN { t = int(${time}); printf \"%02d:%02d\", int(t / 60) % 60, t % 60 }"
                  OUTPUT_VARIABLE expected)
  if(NOT clock STREQUAL expected)
    message(FATAL_ERROR "${what}: the HUD's clock shows '${clock}' at run time ${time}, expected '${expected}'")
  endif()
  message(STATUS "${what}: the HUD's clock shows ${clock} at run time ${time}")
endfunction()

# 1. Walking with the arrow keys.
play(walk "wait 0.5
click playButton
wait 1.5
expect-scene Game
click abilityCard0
wait 0.7
dump ${WORK}/walk_before.json
key Right 2
wait 0.05
dump ${WORK}/walk_after.json
quit
")
read_state(${WORK}/walk_before.json before)
read_state(${WORK}/walk_after.json after)
string(JSON x0 GET "${before}" player position 0)
string(JSON y0 GET "${before}" player position 1)
string(JSON x1 GET "${after}" player position 0)
string(JSON y1 GET "${after}" player position 1)
# The first character of a new save walks at the base speed of 2 units a second.
expect_near("walked to the right" "${x1} - ${x0}" 4 0.034)
expect_near("stayed on its row" "${y1} - ${y0}" 0 0.0001)

# 2. Quit mid-way, then continue.
file(REMOVE_RECURSE ${WORK}/data)
play(quit_midway "wait 0.5
click playButton
wait 1.5
click abilityCard0
wait 3.7
quit
" --stage 3 --dump-state ${WORK}/quit.json)
play(continued "wait 1.5
expect-scene Game
quit
" --continue --dump-state ${WORK}/continued.json)
read_state(${WORK}/quit.json quit)
read_state(${WORK}/continued.json continued)
string(JSON quitStage GET "${quit}" run stageId)
string(JSON quitTime GET "${quit}" run time)
string(JSON quitPlaying GET "${quit}" run isPlaying)
string(JSON continuedStage GET "${continued}" run stageId)
string(JSON continuedTime GET "${continued}" run time)
if(NOT quitPlaying STREQUAL "ON" AND NOT quitPlaying STREQUAL "true")
  message(FATAL_ERROR "the run quit mid-way should still be playing: ${quit}")
endif()
if(NOT quitStage EQUAL 2 OR NOT continuedStage EQUAL 2)
  message(FATAL_ERROR "continued stage ${continuedStage}, quit on stage ${quitStage}")
endif()
expect_near("quit mid-way at" "${quitTime}" 3.7 0.5)
# The continued run shows its first frames 1.5 s after start-up minus the loading screen's frames.
execute_process(COMMAND awk "BEGIN { d = ${continuedTime} - ${quitTime}; exit !(d > 0.5 && d < 1.5) }" RESULT_VARIABLE far)
if(far)
  message(FATAL_ERROR "the continued run's clock ${continuedTime} does not resume from ${quitTime}")
endif()
message(STATUS "quit at ${quitTime}, continued run at ${continuedTime}, both on stage ${quitStage}")
expect_hud_clock("quit mid-way" "${quit}")
expect_hud_clock("continued" "${continued}")

# 3. The autoplayer from start-up: PLAY, then the stick; unarmed (an empty preset), so that no
# kill's pickup draws it off its wander.
file(REMOVE_RECURSE ${WORK}/data)
file(WRITE ${WORK}/unarmed.json "{\"startTime\": 0, \"xpLevel\": 0, \"abilities\": []}")
execute_process(COMMAND ${HALCYON} --headless --autoplay --stage 4 --character 3 --frames 420 --data-dir ${WORK}/data
                        --preset ${WORK}/unarmed.json
                        --dump-state ${WORK}/autoplay.json
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "autoplay: the run failed (${rc}):\n${err}")
endif()
read_state(${WORK}/autoplay.json auto)
string(JSON autoStage GET "${auto}" run stageId)
string(JSON autoCharacter GET "${auto}" player characterId)
string(JSON autoTime GET "${auto}" run time)
string(JSON ax GET "${auto}" player position 0)
string(JSON ay GET "${auto}" player position 1)
if(NOT autoStage EQUAL 3 OR NOT autoCharacter EQUAL 2)
  message(FATAL_ERROR "autoplay: stage ${autoStage}, character ${autoCharacter}; expected 3 and 2:\n${auto}")
endif()
# Of the 7 s, the run has most (the lobby may take a second tap); the wander walks a wide circle,
# so the player is well away from the start (but inside the closed field's 12 by 16 tile).
execute_process(COMMAND awk "BEGIN { d = sqrt(${ax} * ${ax} + ${ay} * ${ay}); exit !(${autoTime} > 4.5 && d > 3 && ${ax} <= 6 && ${ay} <= 8) }"
                RESULT_VARIABLE far)
if(far)
  message(FATAL_ERROR "autoplay: after ${autoTime} s of run the player stands at ${ax}, ${ay}")
endif()
message(STATUS "autoplay: ${autoTime} s into stage 4, the player at ${ax}, ${ay}")

# The dump's enemies: how many live, of which kinds, and the kills the HUD's counter shows.
string(JSON aliveEnemies GET "${auto}" enemies alive)
string(JSON byTypeKind TYPE "${auto}" enemies byType)
string(JSON kills GET "${auto}" enemies kills)
string(JSON hudKills GET "${auto}" hud kills)
string(JSON kinds LENGTH "${auto}" enemies byType)
set(aliveByKind 0)
if(kinds GREATER 0)
  math(EXPR last "${kinds} - 1")
  foreach(i RANGE ${last})
    string(JSON kind MEMBER "${auto}" enemies byType ${i})
    string(JSON n GET "${auto}" enemies byType ${kind})
    math(EXPR aliveByKind "${aliveByKind} + ${n}")
  endforeach()
endif()
if(NOT byTypeKind STREQUAL "OBJECT" OR aliveByKind GREATER aliveEnemies OR NOT kills STREQUAL hudKills)
  message(FATAL_ERROR "autoplay: enemies ${aliveEnemies} alive, ${aliveByKind} by kind, ${kills} killed; the HUD shows ${hudKills}")
endif()
message(STATUS "autoplay: ${aliveEnemies} enemies alive, ${kills} killed, as the HUD shows")

# 3. The HUD agrees with the run it shows.
file(REMOVE_RECURSE ${WORK}/data)
play(fight "wait 0.5
click playButton
wait 60
expect-scene Game
dump ${WORK}/fight.json
quit
" --autoplay --dev-fire)
read_state(${WORK}/fight.json fight)
string(JSON kills GET "${fight}" enemies kills)
string(JSON shownKills GET "${fight}" hud kills)
if(kills LESS 1)
  message(FATAL_ERROR "a minute of bolts killed nothing, so the kill counter shows nothing: ${fight}")
endif()
if(NOT shownKills STREQUAL kills)
  message(FATAL_ERROR "the HUD shows ${shownKills} kills, the spawner counted ${kills}")
endif()
message(STATUS "the HUD shows the spawner's ${kills} kills")
expect_hud_clock("a minute in" "${fight}")
