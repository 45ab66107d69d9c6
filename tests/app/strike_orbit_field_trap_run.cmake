# Stage 1 played headless by the autoplayer for three minutes of stage time with a testing preset
# granting the ten abilities that strike from the sky, circle, burn and lie in wait (lightning
# amulet, shooting star, guardian eye, solar magnifier, magic rune and their evolutions) at their
# last levels, the evolutions' fields and orbits around the basic ones'. Every one of them
# must deal damage: the run's statistics in the state dump list each by its title with damage
# above zero, and the run must reach the three minutes (the script waits longer: the level-up
# choices the autoplayer answers, many with this many kills, stop the stage clock meanwhile).
# Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -P strike_orbit_field_trap_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

file(WRITE ${WORK}/run.txt "wait 0.5
click playButton
wait 1.5
expect-scene Game
wait 300
quit
")

# type, title, last level. The evolutions come first: granting an evolution takes the ability it
# replaces away, so the basic ones are granted after them to keep all ten.
set(abilities
  "202;Thunder Ring;5" "200;Void Star;5" "201;Time Gazer;5" "209;Lunar Projector;5" "205;Spiky Trap;5"
  "2;Lightning Amulet;5" "0;Shooting Star;5" "1;Guardian Eye;5" "9;Solar Magnifier;5" "5;Magic Rune;5")
set(entries "")
set(i 0)
list(LENGTH abilities count)
while(i LESS count)
  list(GET abilities ${i} type)
  math(EXPR l "${i} + 2")
  list(GET abilities ${l} level)
  if(NOT entries STREQUAL "")
    string(APPEND entries ", ")
  endif()
  string(APPEND entries "{\"abilityType\": ${type}, \"level\": ${level}}")
  math(EXPR i "${i} + 3")
endwhile()
file(WRITE ${WORK}/preset.json "{\"startTime\": 0, \"xpLevel\": 0, \"abilities\": [${entries}]}")

execute_process(COMMAND ${HALCYON} --script ${WORK}/run.txt --autoplay --preset ${WORK}/preset.json --seed 5
                        --data-dir ${WORK}/data --dump-state ${WORK}/state.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}):\n${out}\n${err}")
endif()
file(READ ${WORK}/state.json state)
string(JSON time GET "${state}" run time)
execute_process(COMMAND awk "BEGIN { exit !(${time} >= 179.5) }" RESULT_VARIABLE short)
if(short)
  message(FATAL_ERROR "the run stopped at ${time} s of stage time:\n${state}")
endif()

string(JSON sources LENGTH "${state}" runStats bySource)
set(i 0)
while(i LESS count)
  math(EXPR t "${i} + 1")
  list(GET abilities ${t} title)
  set(damage 0)
  if(sources GREATER 0)
    math(EXPR last "${sources} - 1")
    foreach(s RANGE ${last})
      string(JSON name GET "${state}" runStats bySource ${s} name)
      if(name STREQUAL title)
        string(JSON damage GET "${state}" runStats bySource ${s} damage)
        string(JSON kills GET "${state}" runStats bySource ${s} kills)
      endif()
    endforeach()
  endif()
  execute_process(COMMAND awk "BEGIN { exit !(${damage} > 0) }" RESULT_VARIABLE none)
  if(none)
    string(JSON stats GET "${state}" runStats)
    message(FATAL_ERROR "${title} dealt no damage in three minutes:\n${stats}")
  endif()
  message(STATUS "${title}: ${damage} damage, ${kills} kills")
  math(EXPR i "${i} + 3")
endwhile()
