# Seeds a data folder in WORK (SEED: the path record of a player past the prop unlocks), runs
# `EXE --script FIRST` and then `EXE --script AGAIN` on it; the board and top bar of AGAIN's
# screenshot AFTER must be alike those of FIRST's BEFORE (NEAR, the comparison tool; the tray, from
# its band's top at row 1448 above the banner spacer down, is dealt in a new order at each entry),
# and unlike FIRST's START, so that the comparison can tell a continued board from a new one.
# Past My Puzzles' unlock, with the gallery's first picture in it.
set(INDEX 11)
set(GALLERY 1)
include("${CMAKE_CURRENT_LIST_DIR}/SeedData.cmake")
foreach(script IN ITEMS "${FIRST}" "${AGAIN}")
  execute_process(COMMAND "${EXE}" --no-debug --script "${script}" --data-dir "${WORK}/data"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}: exit ${rc}")
  endif()
endforeach()
execute_process(COMMAND "${NEAR}" "${WORK}/${BEFORE}" "${WORK}/${AFTER}" 32 5000 1448 RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the board continued after the restart differs from the one quit (${WORK})")
endif()
execute_process(COMMAND "${NEAR}" "${WORK}/${START}" "${WORK}/${AFTER}" 32 5000 1448 RESULT_VARIABLE fresh)
if(fresh EQUAL 0)
  message(FATAL_ERROR "the continued board looks like the new one: the play changed nothing to compare (${WORK})")
endif()
