# Each stop signal ends a scenario run early but cleanly: one line says so,
# the run counts as failed, and the progress file is closed properly (its
# write-ahead log folded back in) with what was saved still there.
# Straight from timeout to the game: a wrapper in between would take the signal.
set(ENV{SWITCHBACK_CONTENT} ${CONTENT})
foreach(signal TERM INT HUP)
  set(store ${RUNDIR}/progress-${signal}.db)
  file(MAKE_DIRECTORY ${RUNDIR})
  file(GLOB old ${store}*)
  if(old)
    file(REMOVE ${old})
  endif()
  execute_process(
    COMMAND timeout --preserve-status -s ${signal} 3
      ${BIN} --headless --store ${store} --scenario ${SCRIPT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 1 OR NOT out MATCHES "stopped by a signal")
    message(FATAL_ERROR "SIG${signal}: exit ${rc}, expected 1 and a line saying so:\n${out}\n${err}")
  endif()
  if(EXISTS ${store}-wal)
    message(FATAL_ERROR "SIG${signal}: the progress file was not closed (its -wal is left)")
  endif()
  execute_process(
    COMMAND ${BIN} --headless --store ${store} --scenario ${CHECK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "SIG${signal}: what was saved before the signal is gone:\n${out}")
  endif()
endforeach()
