# Seeds a data folder in WORK (SEED: the path record of a player past the leaderboard's unlock, so
# combo records show) and runs `EXE --demo finish-picture --script SCRIPT` on it.
# Past My Puzzles' unlock, with the gallery's first picture in it.
set(INDEX 11)
set(GALLERY 1)
include("${PROJECT_SOURCE_DIR}/tests/level/screen/SeedData.cmake")
execute_process(COMMAND "${EXE}" --demo finish-picture --script "${SCRIPT}" --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${rc} (${WORK})")
endif()
# The next start, the real game on the same folder: the gallery tap opens the panel.
if(NEXT)
  execute_process(COMMAND "${EXE}" --no-debug --script "${NEXT}" --data-dir "${WORK}/data"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NEXT}: exit ${rc} (${WORK})")
  endif()
endif()
