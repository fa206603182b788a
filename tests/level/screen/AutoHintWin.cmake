# Seeds a data folder in WORK (SEED: the path record of a player past the leaderboard's unlock) and
# runs `EXE --demo grid --loose --script SCRIPT` on it; the script's own checks decide.
set(INDEX 10)
include("${CMAKE_CURRENT_LIST_DIR}/SeedData.cmake")
execute_process(COMMAND "${EXE}" --no-debug --demo grid --loose --script "${SCRIPT}" --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${rc} (${WORK})")
endif()
