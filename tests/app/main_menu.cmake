# The main menu's windows through the whole executable, each run over the data directory the one
# before left:
#  1. with gold from the gold cheat, the upgrades window buys one level (the bank pays its price)
#     and the settings window turns the music off and flips each of the game's own switches; the
#     dump lists the window open at the time;
#  2. the next start keeps them all: the bought level, the quiet music and the switches are in
#     the save, and a run started from PLAY has the upgrade's extra health over a run of a fresh
#     save;
#  3. a run quit mid-way is offered at the next start: NEW RUN declines it (PLAY then starts
#     afresh), and the popup's CONTINUE resumes one;
#  4. Left Control + C saves a screenshot in a --dev run, and in no other;
#  5. the cheat panel is in a --dev run only.
# Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -P main_menu.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(play name data script)
  file(WRITE ${WORK}/${name}.txt "${script}")
  execute_process(COMMAND ${HALCYON} --script ${WORK}/${name}.txt --data-dir ${WORK}/${data} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the script failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

function(expect_json what state expected)
  string(JSON actual GET "${state}" ${ARGN})
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}: ${actual}, expected ${expected}:\n${state}")
  endif()
  message(STATUS "${what}: ${actual}")
endfunction()

# 1. Buy one level of health and turn the music off.
play(shop data "wait 0.5
click upgradesButton
wait 0.5
expect-text goldCounter 500
click upgradeHealthButton
wait 0.2
expect-text goldCounter 400
dump ${WORK}/upgrades_open.json
click upgradesBackButton
wait 0.5
click settingsButton
wait 0.5
click musicToggle
click fullScreenToggle
click pauseOnFocusLossToggle
click damageNumbersToggle
click reducedFlashesToggle
dump ${WORK}/settings_open.json
click settingsBackButton
wait 0.5
dump ${WORK}/lobby.json
quit
" --dev-gold 500)
file(READ ${WORK}/upgrades_open.json upgradesOpen)
file(READ ${WORK}/settings_open.json settingsOpen)
file(READ ${WORK}/lobby.json lobby)
expect_json("bought health level" "${upgradesOpen}" 0 upgrades Health)
expect_json("armour untouched" "${upgradesOpen}" -1 upgrades Armor)
expect_json("open in the shop" "${upgradesOpen}" Upgrades windows 0)
expect_json("open in the settings" "${settingsOpen}" Settings windows 0)
string(JSON openInLobby LENGTH "${lobby}" windows)
if(NOT openInLobby EQUAL 0)
  message(FATAL_ERROR "the lobby should list no open window:\n${lobby}")
endif()

# 2. The next start: both kept, and the run has the extra health.
play(next_start data "wait 0.5
expect-text goldCounter 400
click playButton
wait 1.5
expect-scene Game
quit
" --dump-state ${WORK}/upgraded_run.json)
play(fresh_start fresh "wait 0.5
click playButton
wait 1.5
expect-scene Game
quit
" --dump-state ${WORK}/fresh_run.json)
file(READ ${WORK}/upgraded_run.json upgraded)
file(READ ${WORK}/fresh_run.json fresh)
expect_json("the bought level after a restart" "${upgraded}" 0 upgrades Health)
# name:as switched:on a fresh save
foreach(setting sound:ON:ON music:OFF:ON vibration:ON:ON fullScreen:ON:OFF pauseOnFocusLoss:OFF:ON damageNumbers:OFF:ON
                reducedFlashes:ON:OFF)
  string(REPLACE ":" ";" fields ${setting})
  list(GET fields 0 name)
  list(GET fields 1 switched)
  list(GET fields 2 default)
  expect_json("${name} as switched" "${settingsOpen}" ${switched} settings ${name})
  expect_json("${name} after a restart" "${upgraded}" ${switched} settings ${name})
  expect_json("${name} on a fresh save" "${fresh}" ${default} settings ${name})
endforeach()
string(JSON upgradedMax GET "${upgraded}" player maxHp)
string(JSON freshMax GET "${fresh}" player maxHp)
file(READ ${CMAKE_CURRENT_LIST_DIR}/../../assets/data/upgrades.json catalogue)
string(JSON firstHealth GET "${catalogue}" upgrades 0 levels 0 value)
execute_process(COMMAND awk "BEGIN { exit !(${upgradedMax} == ${freshMax} + ${firstHealth}) }" RESULT_VARIABLE off)
if(off)
  message(FATAL_ERROR "a run with the first health level has ${upgradedMax} health, a fresh one ${freshMax}, the level adds ${firstHealth}")
endif()
message(STATUS "maximum health ${freshMax} fresh, ${upgradedMax} with the first health level")
execute_process(COMMAND ${HALCYON} --dump-save ${WORK}/data/game_save OUTPUT_VARIABLE save RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT save MATCHES "\"musicVolume\": *0(\\.0)?[,\n ]" OR NOT save MATCHES "\"soundVolume\": *1(\\.0)?[,\n ]")
  message(FATAL_ERROR "the save should keep the music off and the sound on:\n${save}")
endif()

# 3. The run of step 2 was quit mid-way: declined, then a new one quit mid-way and continued.
play(quit_midway data "wait 0.5
click cancelButton
wait 0.5
click playButton
wait 4
quit
" --dump-state ${WORK}/quit.json)
play(offered data "wait 0.5
expect-text confirmButton CONTINUE
click confirmButton
wait 1.5
expect-scene Game
quit
" --dump-state ${WORK}/continued.json)
file(READ ${WORK}/quit.json quit)
file(READ ${WORK}/continued.json continued)
string(JSON quitTime GET "${quit}" run time)
string(JSON continuedTime GET "${continued}" run time)
execute_process(COMMAND awk "BEGIN { exit !(${continuedTime} > ${quitTime}) }" RESULT_VARIABLE behind)
if(behind)
  message(FATAL_ERROR "the continued run's clock ${continuedTime} does not go on from ${quitTime}")
endif()
message(STATUS "quit at ${quitTime}, continued from the popup at ${continuedTime}")

# 4. A development run: Left Control + C saves the frame beside the data directory.
file(REMOVE_RECURSE ${WORK}/Screenshots)
play(screenshot_key data "wait 0.5
hold LeftControl 0.4
wait 0.1
key C 0.1
wait 0.2
quit
" --dev)
file(GLOB shots ${WORK}/Screenshots/screenshot_*.png)
list(LENGTH shots count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "Left Control + C in a --dev run should leave one screenshot in ${WORK}/Screenshots, found: ${shots}")
endif()
play(no_screenshot_key data "wait 0.5
hold LeftControl 0.4
wait 0.1
key C 0.1
wait 0.2
quit
")
file(GLOB shots ${WORK}/Screenshots/screenshot_*.png)
list(LENGTH shots count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "a run without --dev has no screenshot key, yet ${WORK}/Screenshots holds: ${shots}")
endif()
message(STATUS "the screenshot key saved ${shots} in a --dev run only")

# 5. The cheat panel: a --dev run has it (typing into its gold field banks the number), a run
#    without --dev does not.
play(cheat_panel cheats "wait 0.5
click cheatPanelButton
click cheatGoldField
key 7 0.05
key 5 0.05
key Return 0.05
wait 0.5
expect-text goldCounter 75
quit
" --dev)
execute_process(COMMAND ${HALCYON} --help OUTPUT_VARIABLE help)
if(help MATCHES "This is a development build")
  message(STATUS "the cheat panel banked 75 gold; a development build has it in every run")
  return()
endif()
execute_process(COMMAND ${HALCYON} --list-objects --data-dir ${WORK}/cheats RESULT_VARIABLE rc OUTPUT_VARIABLE listing)
if(NOT rc EQUAL 0 OR listing MATCHES "cheatPanelButton" OR NOT listing MATCHES "playButton")
  message(FATAL_ERROR "a run without --dev lists no cheat panel (status ${rc}):\n${listing}")
endif()
message(STATUS "the cheat panel banked 75 gold in a --dev run and is absent from a plain one")
