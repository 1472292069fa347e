# The game's scenes without their sounds folder: the game refuses to start,
# in one line naming the folder, instead of playing silently.
set(content ${WORKDIR}/no_sounds)
file(REMOVE_RECURSE ${content})
file(COPY ${SCENES} DESTINATION ${content})
execute_process(COMMAND ${CMAKE_COMMAND} -E env SWITCHBACK_CONTENT=${content} ${BIN} --headless
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
string(STRIP "${err}" err)
string(REPLACE "\n" ";" lines "${err}")
list(GET lines -1 last)
if(NOT rc EQUAL 2 OR NOT last STREQUAL "switchback: ${content}/sounds: no sounds folder: the game's sounds are made from the recipes in it")
  message(FATAL_ERROR "exit ${rc}, expected 2 and one line naming the sounds folder:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${content})
