# A bad design-data file stops start-up with a message naming the file and the JSON path.
# Invoked as: cmake -DHALCYON=<exe> -DASSETS=<staged assets> -DWORK=<dir> -P bad_design_data.cmake
function(expect_refusal name from to expected)
  set(dir ${WORK}/bad-${name})
  file(REMOVE_RECURSE ${dir})
  file(COPY ${ASSETS}/ DESTINATION ${dir}/assets)
  file(READ ${dir}/assets/data/stages.json text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: '${from}' is not in stages.json")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE ${dir}/assets/data/stages.json "${text}")
  execute_process(COMMAND ${HALCYON} --headless --frames 1 --assets ${dir}/assets --data-dir ${dir}/data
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

expect_refusal(wrong-type "\"enemyDamage\": 1.0," "\"enemyDamage\": \"hard\","
               "data/stages.json: stages[0].enemyDamage: expected a number, found the string \"hard\"")
expect_refusal(missing-field "\"enemyHP\": 1.0" "\"enemyHp\": 1.0" "data/stages.json: stages[0].enemyHP: missing")
expect_refusal(unknown-enum "\"stageType\": \"Endless\"" "\"stageType\": \"Spiral\""
               "data/stages.json: stages[0].stageType: expected one of Endless, VerticalEndless, HorizontalEndless, Rect")
