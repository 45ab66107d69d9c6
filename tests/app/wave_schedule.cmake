# The first stage's waves arrive on their schedule in a headless run, read back through
# --dump-state: the opening trickle of pumpkins (one every 1/0.35 s from 2 s, and four more kept
# alive from 12 s) and the first ring of twelve bats just after 100 s, on top of the bats that
# come one every 2 s from 45 s. A run started at 95 s by a testing preset first catches up on
# every bat already due. The testing presets grant no weapon, so every enemy placed is still alive.
# Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -P wave_schedule.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(play name script)
  file(WRITE ${WORK}/${name}.txt "${script}")
  execute_process(COMMAND ${HALCYON} --script ${WORK}/${name}.txt --data-dir ${WORK}/data-${name} --ads off ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the script failed (${rc}):\n${err}")
  endif()
endfunction()

# The enemies of a kind a dump shows alive (none when the kind is not listed), and its run time.
function(alive file kind out_count out_time)
  file(READ ${file} state)
  string(JSON count ERROR_VARIABLE missing GET "${state}" enemies byType ${kind})
  if(missing)
    set(count 0)
  endif()
  string(JSON time GET "${state}" run time)
  set(${out_count} ${count} PARENT_SCOPE)
  set(${out_time} ${time} PARENT_SCOPE)
endfunction()

# What the waves have asked for by run time t: an awk expression over t, where due(start, rate)
# counts a continuous wave's enemies (the first just after its start, then one every 1/rate s).
function(expect_alive what file kind expression)
  alive(${file} ${kind} count time)
  execute_process(COMMAND awk "function due(s, r,   x, n) { x = (t - s) * r; if (x <= 0) return 0; n = int(x); return n < x ? n + 1 : n }
                               BEGIN { t = ${time}; printf \"%d\", ${expression} }"
                  OUTPUT_VARIABLE expected)
  if(NOT count EQUAL expected)
    message(FATAL_ERROR "${what}: ${count} ${kind} alive at run time ${time}, expected ${expected}")
  endif()
  message(STATUS "${what}: ${count} ${kind} alive at run time ${time}")
endfunction()

file(WRITE ${WORK}/unarmed.json "{\"startTime\": 0, \"xpLevel\": 0, \"abilities\": []}")
set(pumpkins "due(2, 0.35) + (t >= 12 ? 4 : 0)")
play(opening "wait 0.5
click playButton
wait 3
dump ${WORK}/opening_a.json
wait 6
dump ${WORK}/opening_b.json
wait 5
dump ${WORK}/opening_c.json
wait 10
dump ${WORK}/opening_d.json
quit
" --headless --frames 3000 --preset ${WORK}/unarmed.json)
foreach(at a b c d)
  expect_alive("opening ${at}" ${WORK}/opening_${at}.json Pumpkin "${pumpkins}")
endforeach()
alive(${WORK}/opening_d.json Pumpkin last time)
if(last LESS 8)
  message(FATAL_ERROR "the opening's last dump came before the kept-alive pumpkins (${last} at ${time})")
endif()

file(WRITE ${WORK}/at95.json "{\"startTime\": 95, \"xpLevel\": 0, \"abilities\": []}")
set(bats "due(45, 0.5) + (t > 100 ? 12 : 0)")
play(ring "wait 0.5
click playButton
wait 1.5
expect-scene Game
dump ${WORK}/ring_before.json
wait 5
dump ${WORK}/ring_after.json
quit
" --headless --frames 1200 --preset ${WORK}/at95.json)
expect_alive("before the ring" ${WORK}/ring_before.json Bat "${bats}")
expect_alive("after the ring" ${WORK}/ring_after.json Bat "${bats}")
alive(${WORK}/ring_after.json Bat after time)
if(after LESS 40)
  message(FATAL_ERROR "the ring's dump came before the ring (${after} bats at ${time})")
endif()
