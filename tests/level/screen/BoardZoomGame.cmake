# Seeds a data folder in WORK (SEED: a player past the main path's prop unlocks), runs
# `EXE --script SCRIPT` on it, and checks its screenshots with NEAR (the comparison tool): the
# zoomed board (ZOOMED) changed the board from START, and the rows above the board (the top bar
# and the progress bar, the first TOP rows) are as they were before the zoom.
# Past My Puzzles' unlock, with the gallery's first picture in it.
set(INDEX 11)
set(GALLERY 1)
include("${PROJECT_SOURCE_DIR}/tests/level/screen/SeedData.cmake")
execute_process(COMMAND "${EXE}" --no-debug --script "${SCRIPT}" --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${rc} (${WORK})")
endif()
execute_process(COMMAND "${NEAR}" "${WORK}/zoom-start.png" "${WORK}/zoom-in.png" 24 200 ${TOP}
  RESULT_VARIABLE clear)
if(NOT clear EQUAL 0)
  message(FATAL_ERROR "the zoomed board draws over the bars above it (${WORK})")
endif()
execute_process(COMMAND "${NEAR}" "${WORK}/zoom-start.png" "${WORK}/zoom-in.png" 24 200
  RESULT_VARIABLE unchanged)
if(unchanged EQUAL 0)
  message(FATAL_ERROR "the wheel did not zoom the board (${WORK})")
endif()
