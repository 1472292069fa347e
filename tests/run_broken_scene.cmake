# A player's run with a broken scene: the game shows its splash, reads the
# rest of its scenes behind it, and stops there with exit 2 and the file and
# line of the fault, the progress file as it was. CONTENT is the game's
# content, copied to RUNDIR with a fault written into SCENE; MODE is
# "headless" or "window".
file(REMOVE_RECURSE ${RUNDIR})
file(COPY ${CONTENT}/ DESTINATION ${RUNDIR}/content)
file(APPEND ${RUNDIR}/content/scenes/${SCENE}.yaml "  - name: Broken\n    components: {Text: {size: x}}\n")
# Runs a script of one or two lines on the progress file, with the game's own
# content; it must pass, or the test fails saying why.
function(on_progress name lines why)
  file(WRITE ${RUNDIR}/${name}.scenario "${lines}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SWITCHBACK_CONTENT=${CONTENT}
      ${BIN} --headless --store ${RUNDIR}/progress.db --scenario ${RUNDIR}/${name}.scenario
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${why} (exit ${rc}):\n${out}\n${err}")
  endif()
endfunction()

# A progress file with coins in it, as a player's would be.
on_progress(before "store int Coin 1234\nexpect store.Coin == 1234\n"
            "could not make the progress file")
if(MODE STREQUAL "window")
  set(run SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ${BIN} --size 640x360)
else()
  set(run ${BIN} --headless)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SWITCHBACK_CONTENT=${RUNDIR}/content
    SWITCHBACK_STORE=${RUNDIR}/progress.db ${run}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 2 OR NOT err MATCHES "scenes are not valid:\n[^\n]*${SCENE}\\.yaml:[0-9]+:[0-9]+: ")
  message(FATAL_ERROR "exit ${rc}, expected 2 and ${SCENE}.yaml's line:\n${out}\n${err}")
endif()
on_progress(after "expect store.Coin == 1234\n" "the progress file changed")
