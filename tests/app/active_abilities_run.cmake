# Stage 1 played headless by the autoplayer for three minutes of stage time with a testing preset
# granting one family of ten active abilities at their last levels: FAMILY=thrown, the thrown,
# bouncing, returning and tossed ones (fireball, ice shard, rolling stone, boomerang, flying dagger
# and their evolutions), or FAMILY=strikes, those that strike from the sky, circle, burn and lie in
# wait (lightning amulet, shooting star, guardian eye, solar magnifier, magic rune and their
# evolutions; the evolutions' fields and orbits around the basic ones'). Every one of them must deal
# damage: the run's statistics in the state dump list each by its title with damage above zero, and
# the run must reach the three minutes (the script waits longer: the level-up choices the
# autoplayer answers, many with this many kills, stop the stage clock meanwhile).
# Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -DFAMILY=thrown|strikes -P active_abilities_run.cmake

# type, title, last level. The evolutions come first: granting an evolution takes the ability it
# replaces away, so the basic ones are granted after them to keep all ten.
if(FAMILY STREQUAL "thrown")
  set(wait 230)
  set(abilities
    "206;Meteor;5" "204;Silver Stakes;5" "203;Mace Ball;5" "207;Recoiler;5" "208;Twin Dagger;5"
    "6;Fireball;5" "4;Ice Shard;5" "3;Rolling Stone;5" "7;Boomerang;5" "8;Flying Dagger;5")
elseif(FAMILY STREQUAL "strikes")
  set(wait 300)
  set(abilities
    "202;Thunder Ring;5" "200;Void Star;5" "201;Time Gazer;5" "209;Lunar Projector;5" "205;Spiky Trap;5"
    "2;Lightning Amulet;5" "0;Shooting Star;5" "1;Guardian Eye;5" "9;Solar Magnifier;5" "5;Magic Rune;5")
else()
  message(FATAL_ERROR "FAMILY is '${FAMILY}': give thrown or strikes")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

file(WRITE ${WORK}/run.txt "wait 0.5
click playButton
wait 1.5
expect-scene Game
wait ${wait}
quit
")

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
