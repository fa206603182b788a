# Runs `EXE --demo ring-list --screen 1080x1920 --script SCRIPT` in WORK on a fresh data folder.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
execute_process(COMMAND "${EXE}" --demo ring-list --screen 1080x1920 --script "${SCRIPT}" --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${rc} (${WORK})")
endif()
