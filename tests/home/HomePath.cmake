# Seeds a returning player into WORK's data folder with SEED (INDEX levels won, GOLD coins, STARS
# pieces, the decorations DECORATED bought), runs `EXE --no-debug --script FIRST` on it and, with
# AGAIN, starts the game once more on the same folder with that script. Screenshots land in WORK.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${SEED}" "${WORK}/data" ${INDEX} ${GOLD} ${STARS} ${DECORATED} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding the data folder failed: ${rc}")
endif()
foreach(script IN ITEMS ${FIRST} ${AGAIN})
  execute_process(COMMAND "${EXE}" --no-debug --script "${script}" --data-dir "${WORK}/data"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}: exit ${rc}")
  endif()
endforeach()
