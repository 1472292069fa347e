# A run recorded and played back ends the same: a scenario's run of a level
# (clicks through the menu, a key and a held input, then the autopilot)
# recorded headless and, with WINDOW, in an offscreen window, each replayed
# headless; with WINDOW, a short run (SHORT) recorded headless and replayed
# in a window; a headless run stopped by SIGTERM. The summary lines must be
# the same. A recording whose replay cannot end as it did says so.
file(REMOVE_RECURSE ${RUNDIR})
file(MAKE_DIRECTORY ${RUNDIR})

function(run what rc_want out_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SWITCHBACK_CONTENT=${CONTENT} SWITCHBACK_STORE=
      SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ${BIN} ${ARGN}
    WORKING_DIRECTORY ${RUNDIR} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc
    TIMEOUT 600)
  if(NOT rc STREQUAL "${rc_want}")
    message(FATAL_ERROR "${what}: exit ${rc}, expected ${rc_want}:\n${out}\n${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# The summary line of a run's output.
function(summary what out out_var)
  string(REGEX MATCH "replay: [^\n]*" line "${out}")
  if(NOT line)
    message(FATAL_ERROR "${what} printed no summary line:\n${out}")
  endif()
  set(${out_var} "${line}" PARENT_SCOPE)
endfunction()

function(record_and_replay name)
  run("recording ${name}" 0 out ${ARGN} --scenario ${SCRIPT} --record ${name}.rec)
  summary("recording ${name}" "${out}" recorded)
  if(NOT recorded MATCHES "^replay: level 2 complete, coins 1000, bus at ")
    message(FATAL_ERROR "recording ${name}: the level did not end as the script plays it: ${recorded}")
  endif()
  run("replay of ${name}" 0 out --headless --replay ${name}.rec)
  summary("replay of ${name}" "${out}" replayed)
  message("${name}: recorded '${recorded}', replayed '${replayed}'")
  if(NOT recorded STREQUAL replayed)
    message(FATAL_ERROR "the replay of ${name} ended otherwise:\n  ${recorded}\n  ${replayed}")
  endif()
endfunction()

record_and_replay(headless --headless)
if(WINDOW)
  record_and_replay(window --size 640x360)
  # A short run recorded headless plays back in a window, at its own pace.
  run("recording the short run" 0 out --headless --scenario ${SHORT} --record short.rec)
  summary("recording the short run" "${out}" recorded)
  run("window replay of the short run" 0 out --replay short.rec)
  summary("window replay of the short run" "${out}" replayed)
  message("short: recorded '${recorded}', replayed in a window '${replayed}'")
  if(NOT recorded STREQUAL replayed)
    message(FATAL_ERROR "the short run's window replay ended otherwise:\n  ${recorded}\n  ${replayed}")
  endif()
endif()

# Started from other stored values (level 2 still locked) the run cannot
# reach the level: the replay ends otherwise than its recording, and says so.
file(READ ${RUNDIR}/headless.rec text)
string(REPLACE "\nstore int levels 11\n" "\nstore int levels 1\n" text "${text}")
file(WRITE ${RUNDIR}/otherwise.rec "${text}")
run("replay of otherwise.rec" 1 out --headless --replay otherwise.rec)
if(NOT out MATCHES "replay: in MainMenu[^\n]*\n[^\n]*otherwise.rec: the recording ended otherwise: replay: level 2 complete")
  message(FATAL_ERROR "the replay did not say it ended otherwise:\n${out}")
endif()

# A player's run ended by a stop signal is closed whole: the recording holds
# every frame played and replays to the same end. Straight from timeout to
# the game: a wrapper in between would take the signal.
set(ENV{SWITCHBACK_CONTENT} ${CONTENT})
execute_process(
  COMMAND timeout --preserve-status -s TERM 3
    ${BIN} --headless --level 3 --store ${RUNDIR}/signalled.db --record ${RUNDIR}/signalled.rec
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a recording stopped by SIGTERM: exit ${rc}, expected 0:\n${out}\n${err}")
endif()
summary("the recording stopped by SIGTERM" "${out}" recorded)
run("replay of the recording stopped by SIGTERM" 0 out --headless --replay signalled.rec)
summary("replay of the recording stopped by SIGTERM" "${out}" replayed)
message("signalled: recorded '${recorded}', replayed '${replayed}'")
if(NOT recorded STREQUAL replayed)
  message(FATAL_ERROR "the signalled run's replay ended otherwise:\n  ${recorded}\n  ${replayed}")
endif()
