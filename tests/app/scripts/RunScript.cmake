# Runs `EXE --script SCRIPT [ARGS]` in WORK with an empty data folder, so every run starts cold;
# screenshots land in WORK.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${EXE}" --script "${SCRIPT}" --data-dir "${WORK}/data" ${ARGS}
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${rc}")
endif()
