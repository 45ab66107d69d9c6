# Bad design data and missing bundled assets stop start-up with a message naming the file (and,
# for data, the JSON path).
# Invoked as: cmake -DHALCYON=<exe> -DASSETS=<staged assets> -DWORK=<dir> -P bad_design_data.cmake

# A copy of the staged assets to spoil.
function(fresh_assets name out)
  set(dir ${WORK}/bad-${name})
  file(REMOVE_RECURSE ${dir})
  file(COPY ${ASSETS}/ DESTINATION ${dir}/assets)
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

function(expect_stop name dir expected)
  execute_process(COMMAND ${HALCYON} --headless --frames 1 --assets ${dir}/assets --data-dir ${dir}/data
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${name}: the game started")
  endif()
  string(FIND "${err}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${name}: expected '${expected}' in:\n${err}")
  endif()
  message(STATUS "${name}: ${err}")
endfunction()

# One edit of one data file.
function(expect_refusal_in file name from to expected)
  fresh_assets(${name} dir)
  file(READ ${dir}/assets/data/${file} text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: '${from}' is not in ${file}")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE ${dir}/assets/data/${file} "${text}")
  expect_stop(${name} ${dir} "${expected}")
endfunction()

function(expect_refusal name from to expected)
  expect_refusal_in(stages.json ${name} "${from}" "${to}" "${expected}")
endfunction()

# One bundled file or folder gone.
function(expect_missing name relative expected)
  fresh_assets(${name} dir)
  file(REMOVE_RECURSE ${dir}/assets/${relative})
  expect_stop(${name} ${dir} "${expected}")
endfunction()

# One bundled file spoiled in place.
function(expect_damaged name relative content expected)
  fresh_assets(${name} dir)
  file(WRITE ${dir}/assets/${relative} "${content}")
  expect_stop(${name} ${dir} "${expected}")
endfunction()

expect_refusal(wrong-type "\"enemyDamage\": 1.0," "\"enemyDamage\": \"hard\","
               "data/stages.json: stages[0].enemyDamage: expected a number, found the string \"hard\"")
expect_refusal(missing-field "\"enemyHP\": 1.0" "\"enemyHp\": 1.0" "data/stages.json: stages[0].enemyHP: missing")
expect_refusal(unknown-enum "\"stageType\": \"Endless\"" "\"stageType\": \"Spiral\""
               "data/stages.json: stages[0].stageType: expected one of Endless, VerticalEndless, HorizontalEndless, Rect")
expect_refusal(number-beyond-any-type "\"enemyHP\": 1.0" "\"enemyHP\": 1e400"
               "data/stages.json: stages[0].enemyHP: the number 1e400 is too large for any type")
expect_refusal(unknown-sprite "\"stagePreview\": \"stage_crypt\"" "\"stagePreview\": \"stage_cript\""
               "data/stages.json: stages[1].stagePreview: expected the name of a sprite of the atlas")
expect_refusal_in(fields/crypt.json unknown-field-sprite "\"sprite\": \"field_crypt_bones\"" "\"sprite\": \"field_crypt_bone\""
                  "data/fields/crypt.json: pieces[0].details[1].sprite: expected the name of a sprite of the atlas")
expect_refusal_in(currencies.json duplicate-id "\"id\": \"temp_gold\"" "\"id\": \"gold\""
                  "data/currencies.json: currencies[1].id: \"gold\" is already used at currencies[0].id")
expect_refusal_in(currencies.json unknown-icon "\"icon\": \"coin\"}\n  ]" "\"icon\": \"coins\"}\n  ]"
                  "data/currencies.json: currencies[1].icon: expected the name of a sprite of the atlas")
expect_refusal_in(enemies.json chance-above-100 "\"chance\": 0.5}" "\"chance\": 300}"
                  "data/enemies.json: enemies[0].enemyDrop[2].chance: expected a number from 0 to 100, found 300")
expect_refusal_in(enemies.json unknown-hit-sound "\"hitSound\": \"Hit\"" "\"hitSound\": \"Hot\""
                  "data/enemies.json: enemies[0].template.hitSound: expected the name of a sound of data/audio.json, found \"Hot\"")
expect_refusal_in(audio.json loud-sound "\"volume\": {\"x\": 0.85, \"y\": 1.0}" "\"volume\": {\"x\": 0.85, \"y\": 10}"
                  "data/audio.json: sounds[7].audioClip.volume.y: expected a number from 0 to 1, found 10")
expect_refusal_in(audio.json sound-named-twice "{\"name\": \"Death\"" "{\"name\": \"Coin Pickup\""
                  "data/audio.json: sounds[8].name: \"Coin Pickup\" is already used at sounds[7].name")
expect_refusal_in(timelines/stage_1.json unknown-enemy-kind "\"enemyType\": \"Pumpkin\"" "\"enemyType\": \"Pumpkins\""
                  "data/timelines/stage_1.json: tracks[12].enemyType: expected one of Pumpkin, Bat, Slime")
expect_refusal_in(timelines/stage_1.json negative-wave-count "\"enemiesCount\": 4}" "\"enemiesCount\": -4}"
                  "data/timelines/stage_1.json: tracks[13].clips[0].enemiesCount: expected a number of at least 1, found -4")
expect_refusal_in(timelines/stage_1.json boss-warning-too-short "\"bossUIWarningDuration\": 2," "\"bossUIWarningDuration\": 0.5,"
                  "data/timelines/stage_1.json: tracks[0].clips[0].bossUIWarningDuration: expected a number of at least 1, found 0.5")
expect_refusal_in(timelines/stage_1.json wave-of-no-length "\"duration\": 28," "\"duration\": 0,"
                  "data/timelines/stage_1.json: tracks[12].clips[0].duration: expected seconds (a number > 0), found 0")
expect_refusal_in(abilities.json ability-without-levels "\"levels\": [\n        {\"healPersentage\": 40}\n      ]" "\"levels\": []"
                  "data/abilities.json: abilities[36].levels: expected at least one level (level 0 is the first)")
expect_refusal_in(experience.json experience-row-of-nothing "{\"multiplier\": 0, \"xp\": 8.79}" "{\"multiplier\": 0, \"xp\": 0}"
                  "data/experience.json: levels[3].xp: expected a number above 0, found 0")
expect_missing(missing-font fonts/DejaVuSans-Bold.ttf "fonts/DejaVuSans-Bold.ttf cannot be opened")
expect_damaged(damaged-font fonts/DejaVuSans-Bold.ttf "not a font" "fonts/DejaVuSans-Bold.ttf cannot be opened")
expect_damaged(empty-font fonts/DejaVuSans-Bold.ttf "" "fonts/DejaVuSans-Bold.ttf cannot be opened")
expect_missing(missing-atlas sprites/sprites.json "sprites/sprites.json cannot be read")
expect_missing(missing-atlas-page sprites/sprites_0.png "sprites/sprites.json cannot be read")
expect_missing(missing-sounds sounds "no such folder of sound definitions (looked for ${WORK}/bad-missing-sounds/assets/sounds)")
expect_missing(missing-sound-definition sounds/effects/hit.json
               "data/audio.json: sounds[16].audioClip.audioClip: expected the name of a sound definition, found \"Hit\"")
expect_refusal_in(characters.json characters-wrong-type "\"baseHP\": 100," "\"baseHP\": [100],"
                  "data/characters.json: characters[0].baseHP: expected a number")
expect_refusal_in(characters.json characters-unknown-member "\"cost\": 0," "\"cost\": 0, \"armour\": 3,"
                  "data/characters.json: characters[0].armour: not a known member here")
expect_refusal_in(characters.json characters-unknown-sprite "\"defeatSprite\": \"character_wren_down\""
                  "\"defeatSprite\": \"character_wren_gone\""
                  "data/characters.json: characters[0].defeatSprite: expected the name of a sprite of the atlas")

# Testing presets (--preset): a good one starts, one with a wrong type or an unknown member does not.
function(expect_preset_refused name text expected)
  file(WRITE ${WORK}/${name}.json "${text}")
  execute_process(COMMAND ${HALCYON} --headless --frames 1 --data-dir ${WORK}/data-${name} --preset ${WORK}/${name}.json
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${err}" "${WORK}/${name}.json: ${expected}" found)
  if(rc EQUAL 0 OR found EQUAL -1)
    message(FATAL_ERROR "${name}: expected a refusal naming '${WORK}/${name}.json: ${expected}', got ${rc}:\n${err}")
  endif()
  message(STATUS "${name}: ${err}")
endfunction()
file(WRITE ${WORK}/good.json "{\"startTime\": 120, \"xpLevel\": 3, \"abilities\": [{\"abilityType\": 2, \"level\": 1}]}")
execute_process(COMMAND ${HALCYON} --headless --frames 1 --data-dir ${WORK}/data-good --preset ${WORK}/good.json
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a good preset was refused:\n${err}")
endif()
expect_preset_refused(preset-wrong-type "{\"startTime\": \"soon\", \"xpLevel\": 0, \"abilities\": []}"
                      "startTime: expected a number")
expect_preset_refused(preset-unknown-member
                      "{\"startTime\": 0, \"xpLevel\": 0, \"abilities\": [{\"abilityType\": 1, \"level\": 1, \"rank\": 2}]}"
                      "abilities[0].rank: not a known member here")
expect_preset_refused(preset-unknown-ability "{\"startTime\": 0, \"xpLevel\": 0, \"abilities\": [{\"abilityType\": 555, \"level\": 0}]}"
                      "abilities[0].abilityType: expected the number of an ability of data/abilities.json, found 555")
expect_preset_refused(preset-level-past-the-last "{\"startTime\": 0, \"xpLevel\": 0, \"abilities\": [{\"abilityType\": 102, \"level\": 5}]}"
                      "abilities[0].level: expected a level of Damage, 0 to 4, found 5")
