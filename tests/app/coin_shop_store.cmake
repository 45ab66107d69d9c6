# The coin shop's store stand-in through the executable: each answer of --store, an approved
# order credited once and never again at the next launch, an order the store still held at start
# (the process ended before crediting it) settled once, and the gold spent on a character that
# then runs. Invoked as: cmake -DHALCYON=<exe> -DSCRIPTS=<dir> -DWORK=<dir> -P coin_shop_store.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs the game over `data` with the script; the dump is read into `state`.
macro(play data script)
  file(REMOVE ${WORK}/state.json)
  execute_process(COMMAND ${HALCYON} --headless --data-dir ${data} --script ${SCRIPTS}/${script} ${ARGN}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} ${ARGN}: exit status ${rc}:\n${err}")
  endif()
  file(READ ${WORK}/state.json state)
endmacro()
function(expect_value want)
  string(JSON value GET "${state}" ${ARGN})
  if(NOT "${value}" STREQUAL "${want}")
    message(FATAL_ERROR "${ARGN}: ${value}, expected ${want}\n${state}")
  endif()
endfunction()

# Every answer: only an approved order reaches the bank, and none is left with the store.
foreach(answer IN ITEMS "approve:4000" "cancel:0" "fail:0")
  string(REPLACE ":" ";" answer "${answer}")
  list(GET answer 0 store)
  list(GET answer 1 gold)
  play(${WORK}/${store} store_buy_sack.txt --store ${store})
  expect_value(${gold} coinShop bankGold)
  expect_value(0 coinShop pendingOrders)
endforeach()

# The next launch of the approved one: the bank keeps the pack, once.
play(${WORK}/approve store_settle_only.txt)
expect_value(4000 coinShop bankGold)

# An order the store confirmed while the game never credited it: the next start credits it,
# the one after does not again.
file(MAKE_DIRECTORY ${WORK}/leftover)
file(WRITE ${WORK}/leftover/store_orders.json
     [[{"nextOrderNumber": 4, "pending": [{"orderId": "HAL-3", "productId": "tundrafox_coinshop_stack"}]}]])
play(${WORK}/leftover store_settle_only.txt)
expect_value(1500 coinShop bankGold)
expect_value(0 coinShop pendingOrders)
play(${WORK}/leftover store_settle_only.txt)
expect_value(1500 coinShop bankGold)

# That gold buys the second character (it costs 1500) once its stage is open (the menu of the
# launch after the progress), and the run is its.
play(${WORK}/leftover store_settle_only.txt --stage 2)
play(${WORK}/leftover characters_buy_and_play.txt)
expect_value(0 coinShop bankGold)
expect_value(1 characters selected)
expect_value(1 player characterId)
