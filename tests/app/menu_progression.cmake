# The menu's economy end to end, over one data directory:
#  1. a run (two minutes of stage 2, the autoplayer steering, the development turret firing) earns
#     gold (coins drop rarely: a shorter run may earn none, whatever the abilities drawn), and
#     leaving it banks that gold on top of what the bank held;
#  2. the bank buys the first health level and the second character, exactly what it holds after
#     the run, and a run started from PLAY has that character with its base health plus the
#     level's;
#  3. a coin pack bought through the store stand-in grows the bank by its reward once, and a
#     restart credits it no second time.
# Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -P menu_progression.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(data ${WORK}/data)
file(READ ${CMAKE_CURRENT_LIST_DIR}/../../assets/data/upgrades.json upgradesJson)
file(READ ${CMAKE_CURRENT_LIST_DIR}/../../assets/data/characters.json charactersJson)
file(READ ${CMAKE_CURRENT_LIST_DIR}/../../assets/data/coin_shop.json packsJson)
string(JSON healthType GET "${upgradesJson}" upgrades 0 upgradeType)
string(JSON healthCost GET "${upgradesJson}" upgrades 0 levels 0 cost)
string(JSON healthValue GET "${upgradesJson}" upgrades 0 levels 0 value)
string(JSON characterCost GET "${charactersJson}" characters 1 cost)
string(JSON characterHP GET "${charactersJson}" characters 1 baseHP)
string(JSON characterDamage GET "${charactersJson}" characters 1 baseDamage)
string(JSON packId GET "${packsJson}" coinShopData 0 id)
string(JSON packReward GET "${packsJson}" coinShopData 0 rewardAmount)
if(NOT healthType STREQUAL "Health")
  message(FATAL_ERROR "the first upgrade of the catalogue is ${healthType}; this check buys the health level")
endif()
math(EXPR price "${healthCost} + ${characterCost}")
math(EXPR startGold "${price} - 1")  # one short: only the run's gold makes the purchase possible

function(play name script)
  file(WRITE ${WORK}/${name}.txt "${script}")
  execute_process(COMMAND ${HALCYON} --script ${WORK}/${name}.txt --data-dir ${data} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the script failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

function(json var file)
  file(READ ${WORK}/${file} text)
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

function(expect what state expected)
  string(JSON actual GET "${state}" ${ARGN})
  # Within a float's rounding: the game keeps its stats in single precision.
  execute_process(COMMAND awk "BEGIN { d = (${actual}) - (${expected}); exit !(d < 1e-4 && d > -1e-4) }"
                  RESULT_VARIABLE off)
  if(NOT off EQUAL 0)
    message(FATAL_ERROR "${what}: ${actual}, expected ${expected}:\n${state}")
  endif()
  message(STATUS "${what}: ${actual}")
endfunction()

# 1. A run earns gold; leaving it banks the gold.
play(earn "wait 0.5
click playButton
wait 120
dump ${WORK}/run.json
click pauseButton
wait 0.5
click exitButton
wait 2
expect-scene Main Menu
dump ${WORK}/banked.json
quit
" --autoplay --dev-fire --dev-invincible --stage 2 --dev-gold ${startGold})
json(run run.json)
json(banked banked.json)
string(JSON earned GET "${run}" runStats gold)
if(NOT earned GREATER 0)
  message(FATAL_ERROR "two minutes of stage 2 earned no gold:\n${run}")
endif()
math(EXPR bank "${startGold} + ${earned}")
expect("the bank after a run that earned ${earned}" "${banked}" ${bank} coinShop bankGold)

# 2. Spend it all on the health level and the second character, then play with them.
play(spend "wait 0.5
click upgradesButton
wait 0.5
click upgrade${healthType}Button
wait 0.2
click upgradesBackButton
wait 0.5
click charactersButton
wait 0.5
click characterButton1
wait 0.2
dump ${WORK}/bought.json
click charactersBackButton
wait 0.5
click playButton
wait 1.5
expect-scene Game
dump ${WORK}/upgraded_run.json
click pauseButton
wait 0.5
click exitButton
wait 2
expect-scene Main Menu
quit
" --autoplay)  # the autoplayer takes the run's first weapon choice, as a player would
json(bought bought.json)
json(upgraded upgraded_run.json)
math(EXPR left "${bank} - ${price}")
expect("the bank after both purchases" "${bought}" ${left} coinShop bankGold)
expect("the health level bought" "${bought}" 0 upgrades ${healthType})
expect("the character selected" "${bought}" 1 characters selected)
string(JSON owned GET "${bought}" characters owned)
string(REGEX REPLACE "[ \n]" "" owned "${owned}")
if(NOT owned STREQUAL "[0,1]")
  message(FATAL_ERROR "the first two characters should be owned, the second bought once: ${owned}")
endif()
string(JSON open GET "${bought}" windows 0)
if(NOT open STREQUAL "Characters")
  message(FATAL_ERROR "the characters window should be listed open:\n${bought}")
endif()
expect("the run's character" "${upgraded}" 1 player characterId)
expect("the run's maximum health (base ${characterHP} + ${healthValue})" "${upgraded}" "${characterHP} + ${healthValue}" player maxHp)
expect("the run's damage, the character's own" "${upgraded}" ${characterDamage} player stats damage)

# 3. A coin pack through the store: the bank grows by its reward once, and not again at a restart.
play(store "wait 0.5
click coinShopButton
wait 0.5
click moneyButton_${packId}
wait 0.2
click storeConfirmButton
wait 2
dump ${WORK}/credited.json
wait 3
dump ${WORK}/later.json
quit
" --store approve)
play(restart "wait 1
dump ${WORK}/restarted.json
quit
")
math(EXPR grown "${left} + ${packReward}")
foreach(moment credited later restarted)
  json(state ${moment}.json)
  expect("the bank ${moment}" "${state}" ${grown} coinShop bankGold)
  expect("store orders pending ${moment}" "${state}" 0 coinShop pendingOrders)
endforeach()
