# The pass bought and the game killed at once. A returning player (SEED SEED_ARGS, --now NOW) buys
# PRODUCT, the theme's pass, on the store's sheet and is killed as the purchase's alert shows
# (KILL); the next start (AGAIN) settles the order and claims a paid reward. The folder is read back
# (RECORD: tessavel_store_record; the merge record's readable copy): the one order is confirmed,
# nothing is left pending, and the merge record holds the pass bought with that order.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(REPLACE " " ";" seed_args "${SEED_ARGS}")
execute_process(COMMAND "${SEED}" "${WORK}/data" ${seed_args} --now "${NOW}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
endif()
execute_process(COMMAND "${RECORD}" "${WORK}/data" ${PRODUCT} RESULT_VARIABLE rc
  OUTPUT_VARIABLE before OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT before MATCHES "^gold=([0-9]+) orders=0 ")
  message(FATAL_ERROR "the seeded folder holds '${before}'")
endif()
set(gold ${CMAKE_MATCH_1})
execute_process(COMMAND "${EXE}" --script "${KILL}" --data-dir "${WORK}/data" --now "${NOW}" --ads off
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE "${WORK}/kill.log" "${out}${err}")
# The script's kill ends the game without a word; any other end is a failure of the run.
if(rc EQUAL 0 OR rc MATCHES "^[1-3]$")
  message(FATAL_ERROR "${KILL}: the game was not killed (exit ${rc}, ${WORK}/kill.log)")
endif()
execute_process(COMMAND "${RECORD}" "${WORK}/data" ${PRODUCT} RESULT_VARIABLE rc
  OUTPUT_VARIABLE killed OUTPUT_STRIP_TRAILING_WHITESPACE)
message(STATUS "after the kill: ${killed}")
execute_process(COMMAND "${EXE}" --script "${AGAIN}" --data-dir "${WORK}/data" --now "${NOW}" --ads off
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE "${WORK}/again.log" "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${AGAIN}: exit ${rc} (${WORK}/again.log)")
endif()
execute_process(COMMAND "${RECORD}" "${WORK}/data" ${PRODUCT} RESULT_VARIABLE rc
  OUTPUT_VARIABLE again OUTPUT_STRIP_TRAILING_WHITESPACE)
# The pass pays nothing into the player's record: the gold stays and no order is listed there.
set(settled "gold=${gold} orders=1 pending=0 purchased=0 confirmed=1 paid=0")
if(NOT rc EQUAL 0 OR NOT again STREQUAL settled)
  message(FATAL_ERROR "after the next start the folder holds '${again}', not '${settled}'")
endif()
file(GLOB_RECURSE copies "${WORK}/data/*NewMergeSaveData.json")
list(LENGTH copies found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "${found} copies of NewMergeSaveData.json in ${WORK}/data")
endif()
file(READ "${copies}" record)
string(JSON bought ERROR_VARIABLE why GET "${record}" HaveBuyProgressVip)
string(JSON order ERROR_VARIABLE why2 GET "${record}" ProgressPassOrderId)
if(why OR why2 OR NOT bought OR order STREQUAL "")
  message(FATAL_ERROR "the merge record holds the pass as '${bought}' with order '${order}' ${why} ${why2}")
endif()
message(STATUS "the pass bought once, with order ${order}")
