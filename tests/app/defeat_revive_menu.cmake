# A defeat, a revive paid by a rewarded house ad, a second defeat and the menu, through the whole
# executable: the defeat screen is up behind a frozen game each time, the revive brings the player
# back unfrozen with one revive counted, and the menu's bank holds the start's gold plus the run's
# gold exactly once.
# Invoked as: cmake -DHALCYON=<exe> -DSCRIPT=<file> -DWORK=<dir> -P defeat_revive_menu.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${SCRIPT} text)
string(REPLACE "\${WORK}" "${WORK}" text "${text}")
file(WRITE ${WORK}/script.txt "${text}")
set(start_gold 100)
# The development turret's kills give the run its gold; a preset without abilities keeps the
# weapon choice away and its late level (whose next one needs 200 experience) the level-up
# choices, so nothing but the crowd decides when the player falls.
file(WRITE ${WORK}/unarmed.json "{\"startTime\": 0, \"xpLevel\": 39, \"abilities\": []}")

execute_process(COMMAND ${HALCYON} --headless --ads fill --dev-fire --dev-gold ${start_gold} --preset ${WORK}/unarmed.json
                        --script ${WORK}/script.txt --data-dir ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the script failed (${rc}):\n${err}")
endif()

function(read_state name out_var)
  file(READ ${WORK}/${name}.json json)
  set(${out_var} "${json}" PARENT_SCOPE)
endfunction()

function(expect json label expected)
  string(JSON value GET "${json}" ${ARGN})
  if(NOT "${value}" STREQUAL "${expected}")
    message(FATAL_ERROR "${label}: expected ${expected}, found ${value}")
  endif()
endfunction()

foreach(defeat defeat1 defeat2)
  read_state(${defeat} state)
  expect("${state}" "${defeat}: the open window" "StageFailed" windows 0)
  expect("${state}" "${defeat}: time scale" "0.0" timeScale)
  expect("${state}" "${defeat}: the player" "OFF" player alive)
endforeach()
read_state(defeat1 state)
expect("${state}" "first defeat: revives" "0" runStats revives)
read_state(revived state)
expect("${state}" "after the revive: the player" "ON" player alive)
expect("${state}" "after the revive: time scale" "1.0" timeScale)
expect("${state}" "after the revive: revives" "1" runStats revives)
string(JSON open LENGTH "${state}" windows)
if(NOT open EQUAL 0)
  message(FATAL_ERROR "after the revive no window is open, found ${open}")
endif()
read_state(defeat2 state)
expect("${state}" "second defeat: revives" "1" runStats revives)
string(JSON run_gold GET "${state}" runStats gold)

execute_process(COMMAND ${HALCYON} --dump-save ${WORK}/data/game_save
                RESULT_VARIABLE rc OUTPUT_VARIABLE dump ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--dump-save failed (${rc}):\n${err}")
endif()
string(JSON cells LENGTH "${dump}" cells)
math(EXPR last "${cells} - 1")
set(bank "")
foreach(i RANGE ${last})
  string(JSON key GET "${dump}" cells ${i} key)
  if(key STREQUAL "gold")
    string(JSON bank GET "${dump}" cells ${i} json amount)
  endif()
endforeach()
math(EXPR expected_bank "${start_gold} + ${run_gold}")
if(NOT bank EQUAL expected_bank)
  message(FATAL_ERROR "the bank holds ${bank}; the start's ${start_gold} and the run's ${run_gold} make ${expected_bank}")
endif()
message(STATUS "bank ${bank} = ${start_gold} + the run's ${run_gold}")
