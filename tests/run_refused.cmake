# A scenario the game must refuse: exit 2 and one line naming the file and
# why (ARG is the file, WHY a regular expression). With LINES, up to that many
# lines, the last of them naming the file and why.
execute_process(COMMAND ${BIN} --headless --scenario ${ARG}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
string(STRIP "${err}" err)
if(NOT LINES)
  set(LINES 1)
endif()
string(REPLACE "\n" ";" lines "${err}")
list(LENGTH lines count)
list(GET lines -1 last)
if(NOT rc EQUAL 2 OR count GREATER LINES OR NOT last MATCHES "^${ARG}: ${WHY}$")
  message(FATAL_ERROR "exit ${rc}, expected 2 and at most ${LINES} lines ending in "
                      "'${ARG}: ${WHY}':\n${out}\n${err}")
endif()
