# The command line honoured or refused by the whole executable, with the exit status and message
# a user sees. Invoked as: cmake -DHALCYON=<exe> -DWORK=<dir> -P command_line.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/long.txt "wait 10\nquit\n")
file(WRITE ${WORK}/short.txt "wait 0.1\nquit\n")

# expect(NAME STATUS STREAM TEXT ARGS...): runs halcyon ARGS and checks the status and that
# STREAM (stdout or stderr) holds TEXT.
function(expect name status stream text)
  execute_process(COMMAND ${HALCYON} ${ARGN} --data-dir ${WORK}/data-${name}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT rc EQUAL status)
    message(FATAL_ERROR "${name}: expected status ${status}, got ${rc}\nstdout: ${stdout}\nstderr: ${stderr}")
  endif()
  string(FIND "${${stream}}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: expected \"${text}\" on ${stream}:\n${${stream}}")
  endif()
endfunction()

expect(nan 2 stderr "--frame-time: expected seconds from 0.0001 to 1, found 'nan'" --headless --frame-time nan)
expect(abc 2 stderr "found 'abc', which is not a whole number" --headless --frames abc)
expect(late-shot 2 stderr "--screenshot-frame: frame 50 comes after the run's last frame, 10"
       --headless --frames 10 --screenshot ${WORK}/late.png --screenshot-frame 50)
# A script's last frame is known only when it ends.
expect(script-shot 4 stderr "was not written: the run ended at frame"
       --script ${WORK}/short.txt --screenshot ${WORK}/never.png --screenshot-frame 50)
if(EXISTS ${WORK}/never.png)
  message(FATAL_ERROR "script-shot: a screenshot was written for a frame the run never reached")
endif()
# A file the run was asked for and could not write (its folder is a file) fails the run.
expect(unwritable-state 4 stderr "error: the state dump '${WORK}/long.txt/state.json' could not be written"
       --headless --frames 3 --dump-state ${WORK}/long.txt/state.json)
expect(unwritable-shot 4 stderr "Couldn't save '${WORK}/long.txt/shot.png'"
       --headless --frames 3 --screenshot ${WORK}/long.txt/shot.png)
expect(missing-save 1 stderr "error: there is no file '${WORK}/nothing'" --dump-save ${WORK}/nothing)
expect(script-frames 0 stdout "frames=10 " --script ${WORK}/long.txt --frames 10)
expect(script-frames-note 0 stderr "--frames 10 ended the script before its line 1" --script ${WORK}/long.txt --frames 10)
# --stage and --character name entries of the catalogues.
expect(stage-beyond 2 stderr "--stage 6: the game has 5 stages" --headless --frames 1 --stage 6)
expect(character-beyond 2 stderr "--character 9: the game has 5 characters" --headless --frames 1 --character 9)
expect(stage-zero 2 stderr "--stage" --headless --frames 1 --stage 0)
expect(help 0 stdout "Scenes: Main Menu, Game, Loading Screen, Core Demo, Render Sandbox" --help)
expect(help-dev-fire 0 stdout "Development, until the weapons exist" --help)
expect(help-dev-invincible 0 stdout "Development: in a run the player takes no damage" --help)
expect(version 0 stdout "Halcyon " --version)
expect(list-objects 0 stdout "playButton  (Main Menu: " --list-objects)
# The listing stands alone, without the run's summary line.
execute_process(COMMAND ${HALCYON} --list-objects --data-dir ${WORK}/data-listing OUTPUT_VARIABLE listing ERROR_QUIET)
if(listing MATCHES "frames=")
  message(FATAL_ERROR "--list-objects printed more than the listing:\n${listing}")
endif()
