# A scenario the game must refuse before reading it whole: exit 2 and one
# line naming the file and why (ARG is the file, WHY a regular expression).
execute_process(COMMAND ${BIN} --headless --scenario ${ARG}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
string(STRIP "${err}" err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "^${ARG}: ${WHY}$")
  message(FATAL_ERROR "exit ${rc}, expected 2 and one line '${ARG}: ${WHY}':\n${out}\n${err}")
endif()
