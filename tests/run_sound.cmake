# Plays a scenario in an offscreen window with SDL's disk audio driver, which
# writes what the game sends the sound card to a file, then requires that file
# to be loud enough: sound really comes out of a real run.
set(raw ${RUNDIR}/sound.raw)
file(MAKE_DIRECTORY ${RUNDIR})
file(REMOVE ${raw})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk
    SDL_DISKAUDIOFILE=${raw} SWITCHBACK_CONTENT=${CONTENT}
    ${BIN} --size 640x360 --scenario ${SCRIPT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the scenario failed (exit ${rc}):\n${out}\n${err}")
endif()
execute_process(COMMAND ${LEVEL} ${raw} ${MIN_RMS} RESULT_VARIABLE rc OUTPUT_VARIABLE level)
message(STATUS "${level}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "too quiet: ${level}")
endif()
