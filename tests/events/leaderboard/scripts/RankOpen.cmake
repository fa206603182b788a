# Seeds a data folder in WORK (SEED: a player past the leaderboard's unlock with hints to spend, on
# the date NOW) and runs `EXE --script SCRIPT` on it at NOW; with NEXT, that script then runs on the
# same folder as the game's next start. SEEN lists the features whose unlock was seen (default 0).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(NOT DEFINED SEEN)
  set(SEEN 0)
endif()
execute_process(COMMAND "${SEED}" "${WORK}/data" 11 5 --seen "${SEEN}" --now "${NOW}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
endif()
execute_process(COMMAND "${EXE}" --script "${SCRIPT}" --data-dir "${WORK}/data" --now "${NOW}"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${rc} (${WORK})")
endif()
if(NEXT)
  execute_process(COMMAND "${EXE}" --script "${NEXT}" --data-dir "${WORK}/data" --now "${NOW}"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NEXT}: exit ${rc} (${WORK})")
  endif()
endif()
