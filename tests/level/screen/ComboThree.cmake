# Seeds a data folder in WORK (SEED: the path record of a player past the leaderboard's and the
# collections' unlocks, with hints to spend, who has met the puzzle library that opens at this level, the gallery's first picture in it)
# and runs `EXE --script SCRIPT` on it.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${SEED}" "${WORK}/data" 11 5 --seen 0,19 --gallery 1 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
endif()
execute_process(COMMAND "${EXE}" --no-debug --script "${SCRIPT}" --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${rc} (${WORK})")
endif()
