# Bad input around a stage run stops start-up with the file and the JSON path: a testing preset
# (--preset) and the character catalogue, each with a value of the wrong type and an unknown member.
# Invoked as: cmake -DHALCYON=<exe> -DASSETS=<staged assets> -DWORK=<dir> -P bad_run_input.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(expect_refusal name expected)
  execute_process(COMMAND ${HALCYON} --headless --frames 1 --data-dir ${WORK}/data-${name} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${name}: the game started on bad input")
  endif()
  string(FIND "${err}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${name}: expected '${expected}' in:\n${err}")
  endif()
  message(STATUS "${name}: ${err}")
endfunction()

# Presets.
file(WRITE ${WORK}/good.json "{\"startTime\": 120, \"xpLevel\": 3, \"abilities\": [{\"abilityType\": 2, \"level\": 1}]}")
execute_process(COMMAND ${HALCYON} --headless --frames 1 --data-dir ${WORK}/data-good --preset ${WORK}/good.json
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a good preset was refused:\n${err}")
endif()
file(WRITE ${WORK}/wrong_type.json "{\"startTime\": \"soon\", \"xpLevel\": 0, \"abilities\": []}")
expect_refusal(preset-wrong-type "${WORK}/wrong_type.json: startTime: expected a number" --preset ${WORK}/wrong_type.json)
file(WRITE ${WORK}/unknown.json "{\"startTime\": 0, \"xpLevel\": 0, \"abilities\": [{\"abilityType\": 1, \"level\": 1, \"rank\": 2}]}")
expect_refusal(preset-unknown-member "${WORK}/unknown.json: abilities[0].rank" --preset ${WORK}/unknown.json)

# The character catalogue.
function(expect_catalogue_refusal name from to expected)
  set(dir ${WORK}/assets-${name})
  file(COPY ${ASSETS}/ DESTINATION ${dir})
  file(READ ${dir}/data/characters.json text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: '${from}' is not in characters.json")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE ${dir}/data/characters.json "${text}")
  expect_refusal(${name} "${expected}" --assets ${dir})
endfunction()
expect_catalogue_refusal(characters-wrong-type "\"baseHP\": 100," "\"baseHP\": [100],"
                         "data/characters.json: characters[0].baseHP: expected a number")
expect_catalogue_refusal(characters-unknown-member "\"cost\": 0," "\"cost\": 0, \"armour\": 3,"
                         "data/characters.json: characters[0].armour")
