# Runs `EXE --demo DEMO EXTRA --script FIRST`, then `--script AGAIN` on the same data folder, in WORK;
# the two runs' screenshots (BEFORE, AFTER) must be alike (NEAR, the comparison tool). AGAIN run
# once more on an empty data folder must show another picture: otherwise the comparison could not
# tell a resumed board from a new one.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/fresh")
foreach(run IN ITEMS "${FIRST}|${WORK}|data" "${AGAIN}|${WORK}|data" "${AGAIN}|${WORK}/fresh|data")
  string(REPLACE "|" ";" run "${run}")
  list(GET run 0 script)
  list(GET run 1 folder)
  list(GET run 2 data)
  execute_process(COMMAND "${EXE}" --demo "${DEMO}" ${EXTRA} --script "${script}" --data-dir "${folder}/${data}"
    WORKING_DIRECTORY "${folder}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} in ${folder}: exit ${rc}")
  endif()
endforeach()
foreach(shot IN ITEMS "${WORK}/${BEFORE}" "${WORK}/${AFTER}" "${WORK}/fresh/${AFTER}")
  if(NOT EXISTS "${shot}")
    message(FATAL_ERROR "no screenshot ${shot}")
  endif()
endforeach()
# Alike: at most 5000 of the 1080 x 1920 pixels differ by more than 32 levels (the atlas order and
# the joined seam); a board not resumed differs in over a hundred thousand.
execute_process(COMMAND "${NEAR}" "${WORK}/${BEFORE}" "${WORK}/${AFTER}" 32 5000 RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the board shown after the restart differs from the one quit (${WORK})")
endif()
execute_process(COMMAND "${NEAR}" "${WORK}/${BEFORE}" "${WORK}/fresh/${AFTER}" 32 5000 RESULT_VARIABLE fresh)
if(fresh EQUAL 0)
  message(FATAL_ERROR "the played board looks like a new one: the play changed nothing to compare (${WORK})")
endif()
