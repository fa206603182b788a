# Seeds a data folder in WORK (SEED: the path record of a player past the leaderboard's unlock, so
# combo records show) and runs `EXE --demo level-list --screen 1080x1800 --script SCRIPT` on it.
set(INDEX 10)
include("${PROJECT_SOURCE_DIR}/tests/level/screen/SeedData.cmake")
execute_process(COMMAND "${EXE}" --demo level-list --screen 1080x1800 --script "${SCRIPT}" --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${rc} (${WORK})")
endif()
