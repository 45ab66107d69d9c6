# Stage 1 played headless by the autoplayer past five minutes of stage time, from PLAY with the
# run's own start (no preset): the stage clock passes the first boss (4:30), whose fight stops it
# for a while (the player is kept untouchable, so the bot's poor dodging in the fence cannot end
# the run there), the run fights, its gems raise the level and its coins bring gold,
# and what the state dump shows at the quit agrees with the save written at the same quit: the
# level and experience with the "Stage" record, the gold with the "gold" and "temp_gold" records,
# the abilities (in order, with their levels) with the "Abilities Save" record. The dump's player
# lists every stat the abilities read, its damage under them the same as its own member.
# Invoked as: cmake -DHALCYON=<exe> -DTYPES=<game/abilities/ability_type.h> -DWORK=<dir> -P autoplay_progress.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

file(WRITE ${WORK}/run.txt "wait 0.5
click playButton
wait 1.5
expect-scene Game
wait 480
quit
")
execute_process(COMMAND ${HALCYON} --script ${WORK}/run.txt --autoplay --seed 4 --dev-invincible --data-dir ${WORK}/data
                        --dump-state ${WORK}/state.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}):\n${out}\n${err}")
endif()
file(READ ${WORK}/state.json state)

# True when two numbers agree to a float's precision (the save stores the shortest float text).
function(expect_same what a b)
  # Bracketed, so that a negative value does not turn "- -x" into awk's decrement.
  execute_process(COMMAND awk "BEGIN { d = (${a}) - (${b}); if (d < 0) d = -d; m = (${a}); if (m < 0) m = -m; exit !(d <= 1e-4 * (1 + m)) }"
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${what}: the dump says ${a}, the save ${b}")
  endif()
endfunction()
function(expect_at_least what value least)
  execute_process(COMMAND awk "BEGIN { exit !(${value} >= ${least}) }" RESULT_VARIABLE short)
  if(short)
    message(FATAL_ERROR "${what}: ${value}, expected at least ${least}:\n${state}")
  endif()
endfunction()

string(JSON time GET "${state}" run time)
string(JSON level GET "${state}" xp level)
string(JSON xp GET "${state}" xp xp)
string(JSON target GET "${state}" xp target)
string(JSON bank GET "${state}" gold bank)
string(JSON runGold GET "${state}" gold run)
string(JSON kills GET "${state}" enemies kills)
string(JSON owned LENGTH "${state}" abilities)
expect_at_least("stage time" ${time} 300)
expect_at_least("the level reached (from 0)" ${level} 3)
expect_at_least("the run's gold" ${runGold} 1)
expect_at_least("the abilities held" ${owned} 1)
execute_process(COMMAND awk "BEGIN { exit !(${xp} >= 0 && ${xp} < ${target}) }" RESULT_VARIABLE overfull)
if(overfull)
  message(FATAL_ERROR "the bar holds ${xp} of ${target}: a level-up is owed")
endif()

# The player's stats: each one there, the damage the same as the player's own member.
foreach(stat damage speed magnetRadiusSqr xpMultiplier cooldownMultiplier damageReductionMultiplier
        projectileSpeedMultiplier sizeMultiplier durationMultiplier goldMultiplier)
  string(JSON value ERROR_VARIABLE missing GET "${state}" player stats ${stat})
  if(missing)
    message(FATAL_ERROR "the dump's player stats lack ${stat}:\n${state}")
  endif()
  expect_at_least("the player's ${stat}" ${value} 0.01)
endforeach()
string(JSON statsDamage GET "${state}" player stats damage)
string(JSON damage GET "${state}" player damage)
expect_same("the player's damage under stats" ${statsDamage} ${damage})
string(JSON cx GET "${state}" player stats centerPosition 0)
string(JSON tx GET "${state}" player stats centerTransform position 0)
expect_same("the centre's x" ${cx} ${tx})

execute_process(COMMAND ${HALCYON} --dump-save ${WORK}/data/game_save OUTPUT_VARIABLE save RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the save could not be read (${rc})")
endif()
string(JSON cells LENGTH "${save}" cells)
math(EXPR last "${cells} - 1")
foreach(i RANGE ${last})
  string(JSON key GET "${save}" cells ${i} key)
  string(JSON json GET "${save}" cells ${i} json)
  string(REPLACE " " "_" key "${key}")
  set(record_${key} "${json}")
endforeach()
foreach(key Stage Abilities_Save gold temp_gold)
  if(NOT DEFINED record_${key})
    message(FATAL_ERROR "the save has no \"${key}\" record:\n${save}")
  endif()
endforeach()

string(JSON savedLevel GET "${record_Stage}" xpLevel)
string(JSON savedXP GET "${record_Stage}" xp)
string(JSON savedKills GET "${record_Stage}" enemiesKilled)
expect_same("the level" ${level} ${savedLevel})
expect_same("the experience" ${xp} ${savedXP})
expect_same("the kills" ${kills} ${savedKills})
string(JSON savedBank GET "${record_gold}" amount)
string(JSON savedRunGold GET "${record_temp_gold}" amount)
expect_same("the bank's gold" ${bank} ${savedBank})
expect_same("the run's gold" ${runGold} ${savedRunGold})

# The abilities: the save keeps types by number, the dump by name (the enumeration's own names).
file(STRINGS ${TYPES} lines REGEX "^ +[A-Za-z]+ = [0-9]+,")
foreach(line IN LISTS lines)
  string(REGEX MATCH "([A-Za-z]+) = ([0-9]+)" pair "${line}")
  set(type_${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
endforeach()
string(JSON saved LENGTH "${record_Abilities_Save}" savedAbilities)
if(NOT saved EQUAL owned)
  message(FATAL_ERROR "the dump lists ${owned} abilities, the save ${saved}:\n${state}\n${record_Abilities_Save}")
endif()
math(EXPR lastAbility "${owned} - 1")
set(listed "")
foreach(i RANGE ${lastAbility})
  string(JSON name GET "${state}" abilities ${i} type)
  string(JSON abilityLevel GET "${state}" abilities ${i} level)
  string(JSON number GET "${record_Abilities_Save}" savedAbilities ${i} abilityType)
  string(JSON savedAbilityLevel GET "${record_Abilities_Save}" savedAbilities ${i} level)
  if(NOT DEFINED type_${number} OR NOT type_${number} STREQUAL name OR NOT abilityLevel EQUAL savedAbilityLevel)
    message(FATAL_ERROR "ability ${i}: the dump holds ${name} at level ${abilityLevel}, the save ${number} at level ${savedAbilityLevel}")
  endif()
  string(APPEND listed " ${name}@${abilityLevel}")
endforeach()
message(STATUS "${time} s: level ${level} (${xp} of ${target}), ${kills} kills, ${runGold} gold, abilities${listed}")
