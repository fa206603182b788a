# A purchase killed at Buy. A returning player (SEED SEED_ARGS) buys PRODUCT on the store's sheet
# (the shop's first pack unless told); the game is killed as Buy is pressed (KILL). The next start
# (AGAIN) settles the order; the folder is read back (RECORD: tessavel_store_record): the balance
# rose by GOLD (1,000 unless told) exactly once, the one order is confirmed and applied once, and
# with AD_FREE the player's record shows no ads any more. GAME_ARGS are the game's own arguments
# (the ads off unless told).
if(NOT PRODUCT)
  set(PRODUCT quorvane.tessavel.1000coins)
endif()
if(NOT DEFINED GOLD)
  set(GOLD 1000)
endif()
if(NOT GAME_ARGS)
  set(GAME_ARGS --ads off)
endif()
set(product ${PRODUCT})
set(record_args "")
set(ads_state "")
if(AD_FREE)
  set(record_args --ads)
  set(ads_state " ads=0")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(REPLACE " " ";" seed_args "${SEED_ARGS}")
execute_process(COMMAND "${SEED}" "${WORK}/data" ${seed_args} --now "${NOW}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
endif()
execute_process(COMMAND "${RECORD}" "${WORK}/data" ${product} ${record_args} RESULT_VARIABLE rc
  OUTPUT_VARIABLE before OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT before MATCHES "^gold=([0-9]+) orders=0 ")
  message(FATAL_ERROR "the seeded folder holds '${before}'")
endif()
math(EXPR paid_gold "${CMAKE_MATCH_1} + ${GOLD}")
execute_process(COMMAND "${EXE}" --script "${KILL}" --data-dir "${WORK}/data" --now "${NOW}" ${GAME_ARGS}
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE "${WORK}/kill.log" "${out}${err}")
# The script's kill ends the game without a word; any other end is a failure of the run.
if(rc EQUAL 0 OR rc MATCHES "^[1-3]$")
  message(FATAL_ERROR "${KILL}: the game was not killed (exit ${rc}, ${WORK}/kill.log)")
endif()
execute_process(COMMAND "${RECORD}" "${WORK}/data" ${product} ${record_args} RESULT_VARIABLE rc
  OUTPUT_VARIABLE killed OUTPUT_STRIP_TRAILING_WHITESPACE)
message(STATUS "after the kill: ${killed}")
execute_process(COMMAND "${EXE}" --script "${AGAIN}" --data-dir "${WORK}/data" --now "${NOW}" ${GAME_ARGS}
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE "${WORK}/again.log" "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${AGAIN}: exit ${rc} (${WORK}/again.log)")
endif()
execute_process(COMMAND "${RECORD}" "${WORK}/data" ${product} ${record_args} RESULT_VARIABLE rc
  OUTPUT_VARIABLE again OUTPUT_STRIP_TRAILING_WHITESPACE)
set(granted_state "gold=${paid_gold} orders=1 pending=0 purchased=0 confirmed=1 paid=1${ads_state}")
if(NOT rc EQUAL 0 OR NOT again STREQUAL granted_state)
  message(FATAL_ERROR "after the next start the folder holds '${again}', not '${granted_state}'")
endif()
