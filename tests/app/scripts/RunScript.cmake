# Runs `EXE --script SCRIPT [ARGS]` in WORK with an empty data folder, so every run starts cold;
# screenshots land in WORK. With SEED (a seeding tool, run as `SEED WORK/data SEED_ARGS`), the
# folder holds a returning player instead. With NEXT, that script then runs on the same data
# folder, as the next start of the game.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(SEED)
  execute_process(COMMAND "${SEED}" "${WORK}/data" ${SEED_ARGS} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
  endif()
endif()
execute_process(COMMAND "${EXE}" --script "${SCRIPT}" --data-dir "${WORK}/data" ${ARGS}
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${rc}")
endif()
if(NEXT)
  execute_process(COMMAND "${EXE}" --script "${NEXT}" --data-dir "${WORK}/data" ${ARGS}
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NEXT}: exit ${rc}")
  endif()
endif()
