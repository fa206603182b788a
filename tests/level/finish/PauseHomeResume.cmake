# Seeds a data folder in WORK (SEED: the path record of a player past the prop unlocks) and runs
# `EXE --script SCRIPT` on it; the board and top bar of the screenshot AFTER, taken once the level
# is continued, must be alike those of BEFORE, taken before going home (NEAR, the comparison tool;
# the tray, from its band's top at row 1448 above the banner spacer down, is dealt in a new order
# at each entry), and unlike START, so that the comparison can tell a continued board from a new one.
# Past My Puzzles' unlock, with the gallery's first picture in it.
set(INDEX 11)
set(GALLERY 1)
include("${PROJECT_SOURCE_DIR}/tests/level/screen/SeedData.cmake")
execute_process(COMMAND "${EXE}" --no-debug --script "${SCRIPT}" --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${rc} (${WORK})")
endif()
execute_process(COMMAND "${NEAR}" "${WORK}/board-before.png" "${WORK}/board-after.png" 32 5000 1448
  RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the board continued after going home differs from the one left (${WORK})")
endif()
execute_process(COMMAND "${NEAR}" "${WORK}/board-start.png" "${WORK}/board-after.png" 32 5000 1448
  RESULT_VARIABLE fresh)
if(fresh EQUAL 0)
  message(FATAL_ERROR "the continued board looks like the new one: the play changed nothing to compare (${WORK})")
endif()
