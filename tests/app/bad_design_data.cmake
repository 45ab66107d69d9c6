# Bad design data stops start-up with a message naming the file and the JSON path: the shipped
# catalogues edited one value at a time, and testing presets given with --preset.
# Invoked as: cmake -DHALCYON=<exe> -DASSETS=<staged assets> -DWORK=<dir> -P bad_design_data.cmake
function(expect_start_up_refused name expected)  # ARGN: the rest of the command line
  execute_process(COMMAND ${HALCYON} --headless --frames 1 --data-dir ${WORK}/data-${name} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${name}: the game started on bad data")
  endif()
  string(FIND "${err}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${name}: expected '${expected}' in:\n${err}")
  endif()
  message(STATUS "${name}: ${err}")
endfunction()

# Replaces `from` by `to` in a copy of the assets' data/<file> (stages.json unless given).
function(expect_refusal name from to expected)
  set(file stages.json)
  if(ARGC GREATER 4)
    set(file ${ARGV4})
  endif()
  set(dir ${WORK}/bad-${name})
  file(REMOVE_RECURSE ${dir})
  file(COPY ${ASSETS}/ DESTINATION ${dir}/assets)
  file(READ ${dir}/assets/data/${file} text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: '${from}' is not in ${file}")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE ${dir}/assets/data/${file} "${text}")
  expect_start_up_refused(${name} "${expected}" --assets ${dir}/assets)
endfunction()

expect_refusal(wrong-type "\"enemyDamage\": 1.0," "\"enemyDamage\": \"hard\","
               "data/stages.json: stages[0].enemyDamage: expected a number, found the string \"hard\"")
expect_refusal(missing-field "\"enemyHP\": 1.0" "\"enemyHp\": 1.0" "data/stages.json: stages[0].enemyHP: missing")
expect_refusal(unknown-enum "\"stageType\": \"Endless\"" "\"stageType\": \"Spiral\""
               "data/stages.json: stages[0].stageType: expected one of Endless, VerticalEndless, HorizontalEndless, Rect")

expect_refusal(characters-wrong-type "\"baseHP\": 100," "\"baseHP\": [100],"
               "data/characters.json: characters[0].baseHP: expected a number" characters.json)
expect_refusal(characters-unknown-member "\"cost\": 0," "\"cost\": 0, \"armour\": 3,"
               "data/characters.json: characters[0].armour: not a known member here" characters.json)
expect_refusal(characters-missing-sprite "\"defeatSprite\": \"character_wren_down\""
               "\"defeatSprite\": \"character_wren_gone\""
               "data/characters.json: characters[0].defeatSprite: expected a sprite of the atlas" characters.json)

# Testing presets: a good one starts, one with a wrong type or an unknown member does not.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/good.json "{\"startTime\": 120, \"xpLevel\": 3, \"abilities\": [{\"abilityType\": 2, \"level\": 1}]}")
execute_process(COMMAND ${HALCYON} --headless --frames 1 --data-dir ${WORK}/data-good --preset ${WORK}/good.json
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a good preset was refused:\n${err}")
endif()
file(WRITE ${WORK}/wrong_type.json "{\"startTime\": \"soon\", \"xpLevel\": 0, \"abilities\": []}")
expect_start_up_refused(preset-wrong-type "${WORK}/wrong_type.json: startTime: expected a number"
                        --preset ${WORK}/wrong_type.json)
file(WRITE ${WORK}/unknown.json
     "{\"startTime\": 0, \"xpLevel\": 0, \"abilities\": [{\"abilityType\": 1, \"level\": 1, \"rank\": 2}]}")
expect_start_up_refused(preset-unknown-member "${WORK}/unknown.json: abilities[0].rank" --preset ${WORK}/unknown.json)
