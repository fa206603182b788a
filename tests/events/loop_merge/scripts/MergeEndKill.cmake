# The merge event's end killed: a returning player (SEED SEED_ARGS, --now NOW) is killed by KILL
# (while the end pop-up shows, or while its gift box shows what it paid); the next start (AGAIN) must
# find the payment whole and made once.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(REPLACE " " ";" seed_args "${SEED_ARGS}")
execute_process(COMMAND "${SEED}" "${WORK}/data" ${seed_args} --now "${NOW}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
endif()
execute_process(COMMAND "${EXE}" --script "${KILL}" --data-dir "${WORK}/data" --now "${NOW}"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE "${WORK}/kill.log" "${out}${err}")
# The script's kill ends the game without a word; any other end is a failure of the run.
if(rc EQUAL 0 OR rc MATCHES "^[1-3]$")
  message(FATAL_ERROR "${KILL}: the game was not killed (exit ${rc}, ${WORK}/kill.log)")
endif()
execute_process(COMMAND "${EXE}" --script "${AGAIN}" --data-dir "${WORK}/data" --now "${NOW}"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE "${WORK}/again.log" "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${AGAIN}: exit ${rc} (${WORK}/again.log)")
endif()
