# Runs kavscript on SCRIPT and compares its output with EXPECTED.
# Called as: cmake -DRUNNER=... -DSCRIPT=... -DEXPECTED=... -DEXIT_CODE=0 -P RunScriptTest.cmake
execute_process(COMMAND ${RUNNER} ${SCRIPT}
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE rc)
if(NOT "${rc}" STREQUAL "${EXIT_CODE}")
  message(FATAL_ERROR "kavscript exited with ${rc}, expected ${EXIT_CODE}\n${output}\n${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n--- got ---\n${output}--- expected ---\n${expected}")
endif()
