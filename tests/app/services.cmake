# The desktop stand-ins of the ad and remote-configuration services, through the executable:
# consent once per data directory, the files they leave, and bad input met with a clear message.
# Invoked as: cmake -DHALCYON=<exe> -DSCRIPTS=<dir> -DWORK=<dir> -P services.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(data ${WORK}/data)

# Runs the game; `rc` and `err` (its log) are set in the caller's scope.
macro(run)
  execute_process(COMMAND ${HALCYON} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
endmacro()
function(expect_in text what)
  string(FIND "${text}" "${what}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected '${what}' in:\n${text}")
  endif()
endfunction()
function(expect_not_in text what)
  string(FIND "${text}" "${what}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "did not expect '${what}' in:\n${text}")
  endif()
endfunction()
function(expect_status want)
  if(NOT rc EQUAL ${want})
    message(FATAL_ERROR "exit status ${rc}, expected ${want}:\n${err}")
  endif()
endfunction()

# A fresh data directory asks for consent, then shows the banner, and keeps the answer.
run(--script ${SCRIPTS}/consent_then_banner.txt --data-dir ${data} --consent required)
expect_status(0)
expect_in("${err}" "Consent form shown")
foreach(name analytics.jsonl preferences.json)
  if(NOT EXISTS ${data}/${name})
    message(FATAL_ERROR "the data directory holds no ${name}")
  endif()
endforeach()
file(READ ${data}/preferences.json preferences)
expect_in("${preferences}" "\"has_launched\": \"1\"")
expect_in("${preferences}" "\"house_ads_consent\": \"consented\"")
file(READ ${data}/analytics.jsonl analytics)
expect_in("${analytics}" "\"name\":\"session_start\"")

run(--script ${SCRIPTS}/banner_only.txt --data-dir ${data} --consent required)
expect_status(0)
expect_not_in("${err}" "Consent form shown")

# Rewarded and interstitial house ads, headless on the virtual clock.
run(--script ${SCRIPTS}/rewarded_ad.txt --data-dir ${data} --scene "Ads Demo")
expect_status(0)
expect_in("${err}" "Rewarded ad rewarded the user. Type: house_reward, amount: 1.")

# The autoplayer closes house ads itself, a rewarded one only once its reward is earned.
run(--script ${SCRIPTS}/autoplay_closes_ads.txt --autoplay --data-dir ${data} --scene "Ads Demo")
expect_status(0)
string(FIND "${err}" "Rewarded ad rewarded the user." rewardedAt)
string(FIND "${err}" "Rewarded Ad full screen content closed." closedAt)
if(rewardedAt EQUAL -1 OR NOT rewardedAt LESS closedAt)
  message(FATAL_ERROR "the autoplayer closed the rewarded ad before its reward:\n${err}")
endif()
expect_in("${err}" "Interstitial ad full screen content closed.")

# A push message from the command line arrives once messaging is up.
run(--headless --frames 60 --data-dir ${data} --push "news|Event|Double gold")
expect_status(0)
expect_in("${err}" "FireBaseManager Đã nhận thông báo từ: news")

# A malformed remote configuration is a failed fetch, named with its position; the game plays on.
file(WRITE ${data}/remote_config.json "{\"count_open_game\": \"2\",,}")
run(--headless --frames 60 --data-dir ${data})
expect_status(0)
expect_in("${err}" "Remote Config fetch failed: '${data}/remote_config.json'")
expect_in("${err}" "parse error at line 1, column 25")
expect_in("${err}" "countOpen: 0")
file(REMOVE ${data}/remote_config.json)

# An analytics file that cannot be written is reported once; the game plays on.
file(REMOVE ${data}/analytics.jsonl)
file(MAKE_DIRECTORY ${data}/analytics.jsonl)
run(--headless --frames 60 --data-dir ${data})
expect_status(0)
expect_in("${err}" "Analytics events are no longer recorded: cannot write '${data}/analytics.jsonl'")

# A service option with a value it does not know is a usage error naming the option and value.
foreach(case "--ads|sometimes|--ads: sometimes not in {fill,nofill,fail,off}"
             "--consent|maybe|--consent: maybe not in {required,not-required}"
             "--store|refund|--store: refund not in {approve,cancel,fail}"
             "--push|news only|--push: expected \"sender|title|body\"")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 option)
  list(GET parts 1 value)
  list(SUBLIST parts 2 -1 message)
  string(REPLACE ";" "|" message "${message}")
  run(--headless --frames 1 --data-dir ${data} ${option} "${value}")
  expect_status(2)
  expect_in("${err}" "${message}")
  expect_in("${err}" "Run with --help")
endforeach()
