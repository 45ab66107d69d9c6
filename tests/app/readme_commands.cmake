# Runs the commands of the README's "Headless runs and scripts" section, with scripts/play
# standing for the executable under test, in a scratch directory: each must succeed, so the
# README never shows a command that does not work. The user's data directory is one of the
# scratch directory's own, so that no other game on the machine holds it.
# Invoked as: cmake -DHALCYON=<exe> -DREADME=<README.md> -DWORK=<dir> -P readme_commands.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${README} lines)
set(in_section FALSE)
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^## ")
    set(in_section FALSE)
    if(line STREQUAL "## Headless runs and scripts")
      set(in_section TRUE)
    endif()
  elseif(in_section AND line MATCHES "^    (scripts/play|printf) ")
    string(SUBSTRING "${line}" 4 -1 command)
    string(REPLACE "scripts/play" "${HALCYON}" command "${command}")
    string(REPLACE "/tmp/halcyon-run" "${WORK}/run" command "${command}")
    execute_process(COMMAND env XDG_DATA_HOME=${WORK}/user-data sh -c "${command}" WORKING_DIRECTORY ${WORK}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "the README's `${line}` failed (${rc}):\n${out}\n${err}")
    endif()
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count LESS 4)
  message(FATAL_ERROR "expected the README to show at least 4 headless commands through scripts/play, found ${count}")
endif()
