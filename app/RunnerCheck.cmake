# Runs the runner with ARGS (a ;-list) and checks its exit code and that its output matches
# EXPECT_OUTPUT (a regular expression).
execute_process(COMMAND ${FARM} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${code}" STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "farm ${ARGS} exited with ${code}, expected ${EXPECT_EXIT}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "farm ${ARGS}: output does not contain \"${EXPECT_OUTPUT}\"\n${out}${err}")
endif()
