# Stage 1 played headless by the autoplayer for three minutes of stage time (the script waits
# longer: the level-up choices it answers stop the stage clock meanwhile) with a weapon given by
# a testing preset (--preset) instead of the weapon choice: once with the wand, once with the sword. Each run must kill enemies (without a weapon a
# run kills none), and the save written at the quit holds the preset's weapon first in the run's
# "Abilities Save" record, at its level or above, and the kills the dump counted.
# Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -P weapon_preset_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

file(WRITE ${WORK}/run.txt "wait 0.5
click playButton
wait 1.5
expect-scene Game
wait 210
quit
")

foreach(weapon "1000;WoodenWand;0" "1001;SteelSword;1")
  list(GET weapon 0 type)
  list(GET weapon 1 name)
  list(GET weapon 2 level)
  set(dir ${WORK}/${name})
  file(WRITE ${dir}/preset.json "{\"startTime\": 0, \"xpLevel\": 0, \"abilities\": [{\"abilityType\": ${type}, \"level\": ${level}}]}")
  execute_process(COMMAND ${HALCYON} --script ${WORK}/run.txt --autoplay --preset ${dir}/preset.json --seed 5
                          --data-dir ${dir}/data --dump-state ${dir}/state.json
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} run failed (${rc}):\n${out}\n${err}")
  endif()
  file(READ ${dir}/state.json state)
  string(JSON time GET "${state}" run time)
  string(JSON kills GET "${state}" enemies kills)
  execute_process(COMMAND awk "BEGIN { exit !(${time} >= 179.5) }" RESULT_VARIABLE short)
  if(short)
    message(FATAL_ERROR "the ${name} run stopped at ${time} s of stage time:\n${state}")
  endif()
  if(NOT kills GREATER 0)
    message(FATAL_ERROR "the ${name} killed no enemy in three minutes:\n${state}")
  endif()

  execute_process(COMMAND ${HALCYON} --dump-save ${dir}/data/game_save OUTPUT_VARIABLE save RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the save of the ${name} run could not be read (${rc})")
  endif()
  set(abilities "")
  set(stage "")
  string(JSON cells LENGTH "${save}" cells)
  math(EXPR last "${cells} - 1")
  foreach(i RANGE ${last})
    string(JSON key GET "${save}" cells ${i} key)
    string(JSON json GET "${save}" cells ${i} json)
    if(key STREQUAL "Abilities Save")
      set(abilities "${json}")
    elseif(key STREQUAL "Stage")
      set(stage "${json}")
    endif()
  endforeach()
  if(abilities STREQUAL "")
    message(FATAL_ERROR "the save of the ${name} run has no \"Abilities Save\" record:\n${save}")
  endif()
  string(JSON savedType GET "${abilities}" savedAbilities 0 abilityType)
  string(JSON savedLevel GET "${abilities}" savedAbilities 0 level)
  # First in the record, at the preset's level or above it (the level-up picks may raise it).
  if(NOT savedType EQUAL type OR savedLevel LESS level)
    message(FATAL_ERROR "the ${name} run saved its abilities as ${abilities}, expected ${name} (${type}) first, at level ${level} or above")
  endif()
  string(JSON savedKills GET "${stage}" enemiesKilled)
  if(NOT savedKills EQUAL kills)
    message(FATAL_ERROR "the ${name} run's save counts ${savedKills} kills, its dump ${kills}")
  endif()
  message(STATUS "${name} at level ${level}: ${kills} kills in ${time} s of stage time")
endforeach()
