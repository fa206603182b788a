# Seeds a data folder in WORK (SEED: the path record of a player past the leaderboard's unlock) and
# runs `EXE --demo grid --loose --script SCRIPT` on it; the script's own checks decide.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${SEED}" "${WORK}/data" 10 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
endif()
execute_process(COMMAND "${EXE}" --no-debug --demo grid --loose --script "${SCRIPT}" --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${rc} (${WORK})")
endif()
