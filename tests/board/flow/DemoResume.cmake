# Runs `EXE --demo DEMO --script FIRST`, then `--script AGAIN` on the same data folder, in WORK;
# the two runs' screenshots (BEFORE, AFTER) must be the same picture.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(script IN ITEMS "${FIRST}" "${AGAIN}")
  execute_process(COMMAND "${EXE}" --demo "${DEMO}" --script "${script}" --data-dir "${WORK}/data"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}: exit ${rc}")
  endif()
endforeach()
foreach(shot IN ITEMS "${BEFORE}" "${AFTER}")
  if(NOT EXISTS "${WORK}/${shot}")
    message(FATAL_ERROR "no screenshot ${shot}")
  endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/${BEFORE}" "${WORK}/${AFTER}"
  RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the board shown after the restart differs from the one quit (${WORK})")
endif()
