# A player's run with a broken scene: the game shows its splash, reads the
# rest of its scenes behind it, and stops there with exit 2 and the file and
# line of the fault, the progress file as it was. CONTENT is the game's
# content, copied to RUNDIR with a fault written into SCENE; MODE is
# "headless" or "window".
file(REMOVE_RECURSE ${RUNDIR})
file(COPY ${CONTENT}/ DESTINATION ${RUNDIR}/content)
file(APPEND ${RUNDIR}/content/scenes/${SCENE}.yaml "  - name: Broken\n    components: {Text: {size: x}}\n")
file(WRITE ${RUNDIR}/before.scenario "store int Coin 1234\nexpect store.Coin == 1234\n")
# A progress file with coins in it, as a player's would be.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SWITCHBACK_CONTENT=${CONTENT}
    ${BIN} --headless --store ${RUNDIR}/progress.db --scenario ${RUNDIR}/before.scenario
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not make the progress file (exit ${rc}):\n${out}\n${err}")
endif()
if(MODE STREQUAL "window")
  set(run SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ${BIN} --size 320x180)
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
file(WRITE ${RUNDIR}/after.scenario "expect store.Coin == 1234\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SWITCHBACK_CONTENT=${CONTENT}
    ${BIN} --headless --store ${RUNDIR}/progress.db --scenario ${RUNDIR}/after.scenario
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the progress file changed (exit ${rc}):\n${out}\n${err}")
endif()
