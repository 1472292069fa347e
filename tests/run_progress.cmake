# Two runs of the game on one progress file: what the first earns, the second
# finds. The file starts absent, as on a first install. Then a damaged file:
# the game says so, keeps it aside untouched and starts afresh.
file(GLOB old ${STORE}*)
if(old)
  file(REMOVE ${old})
endif()

function(play script)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SWITCHBACK_CONTENT=${CONTENT}
      ${BIN} --headless --store ${STORE} --scenario ${script}.scenario
    WORKING_DIRECTORY ${WORKDIR} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  message("${script}: ${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}.scenario exited ${rc}:\n${out}${err}")
  endif()
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

play(earn)
play(keep)

file(REMOVE ${STORE}-wal ${STORE}-shm)
file(WRITE ${STORE} "not a progress file at all")
play(fresh)
if(NOT last_err MATCHES "progress_across_runs.db")
  message(FATAL_ERROR "the game did not name the unreadable file:\n${last_err}")
endif()
file(GLOB aside ${STORE}.unreadable-*)
list(LENGTH aside count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected the damaged file kept aside, found: ${aside}")
endif()
file(READ ${aside} kept)
if(NOT kept STREQUAL "not a progress file at all")
  message(FATAL_ERROR "the damaged file was changed: ${kept}")
endif()
file(GLOB old ${STORE}*)
file(REMOVE ${old})
