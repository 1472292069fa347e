# Runs one scenario script headless and judges it: by NAME.expected when there
# is one (`exit N`, then the exact output), else by a clean pass (exit 0).
# With TWICE, runs it twice and requires the same output byte for byte.
# With WINDOW, runs it in an offscreen window instead, from a copy in RUNDIR
# so that what it writes stays out of the sources; WRITES names files it must
# write there; SIZE sets the window's size.
if(WINDOW)
  file(REMOVE_RECURSE ${RUNDIR})
  file(MAKE_DIRECTORY ${RUNDIR})
  file(COPY ${WORKDIR}/${SCRIPT} DESTINATION ${RUNDIR})
  set(WORKDIR ${RUNDIR})
  set(mode SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ${BIN})
  if(SIZE)
    list(APPEND mode --size ${SIZE})
  endif()
else()
  set(mode ${BIN} --headless)
endif()

function(run_once out_var err_var rc_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SWITCHBACK_CONTENT=${CONTENT} SWITCHBACK_STORE=
      ${mode} --scenario ${SCRIPT}
    WORKING_DIRECTORY ${WORKDIR}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
endfunction()

run_once(out err rc)
message("${out}${err}")

if(TWICE)
  run_once(out2 err2 rc2)
  if(NOT out STREQUAL out2 OR NOT err STREQUAL err2 OR NOT rc STREQUAL rc2)
    message(FATAL_ERROR "two runs of ${SCRIPT} differ:\n--- first\n${out}${err}\n--- second\n${out2}${err2}")
  endif()
endif()

if(EXISTS ${EXPECTED})
  file(READ ${EXPECTED} expected)
  string(REGEX MATCH "^exit ([0-9]+)\n" header "${expected}")
  if(NOT header)
    message(FATAL_ERROR "${EXPECTED} must start with a line 'exit N'")
  endif()
  set(want_rc ${CMAKE_MATCH_1})
  string(LENGTH "${header}" skip)
  string(SUBSTRING "${expected}" ${skip} -1 want_out)
  # A malformed script reports on stderr; a run reports on stdout.
  if(want_rc EQUAL 2)
    set(got "${err}")
  else()
    set(got "${out}")
  endif()
  if(NOT rc EQUAL want_rc OR NOT got STREQUAL want_out)
    message(FATAL_ERROR "expected exit ${want_rc} with:\n${want_out}\ngot exit ${rc} with:\n${got}")
  endif()
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} exited ${rc}")
endif()

foreach(f ${WRITES})
  if(NOT EXISTS ${RUNDIR}/${f})
    message(FATAL_ERROR "${SCRIPT} did not write ${f}")
  endif()
  file(READ ${RUNDIR}/${f} head LIMIT 8 HEX)
  if(f MATCHES "\\.png$" AND NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${f} is not a PNG")
  endif()
endforeach()
