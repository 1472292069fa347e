# Plays a level script with another bus of the garage: the same script, with
# that bus bought beforehand (its key in the store) and chosen with the
# garage's next arrow before Select, judged as run_scenario.cmake judges any
# script. The script played is written to RUNDIR, where a failed line's
# number can be looked up.
file(REMOVE_RECURSE ${RUNDIR})
file(MAKE_DIRECTORY ${RUNDIR})
file(READ ${WORKDIR}/${SCRIPT} text)
set(select "click MainMenu.SelectButton")
string(FIND "${text}" "${select}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} never presses Select in the garage")
endif()
if(BUS EQUAL 2)
  set(owned "store int Truck1 1\n")
  set(arrows "click #Canvas/BusSelectionPanel/NextBtns/Right\n")
elseif(BUS EQUAL 3)
  set(owned "store int Truck2 1\n")
  set(arrows "click #Canvas/BusSelectionPanel/NextBtns/Right\nclick #Canvas/BusSelectionPanel/NextBtns/Right\n")
else()
  message(FATAL_ERROR "BUS is 2 or 3, not '${BUS}'")
endif()
string(REPLACE "${select}" "${arrows}expect MainMenu.carNumber == ${BUS}\n${select}" text "${text}")
file(WRITE ${RUNDIR}/${SCRIPT} "${owned}${text}")
set(WORKDIR ${RUNDIR})
# Judged by a clean pass: an expected output's line numbers would not match.
set(EXPECTED ${RUNDIR}/no.expected)
include(${CMAKE_CURRENT_LIST_DIR}/run_scenario.cmake)
