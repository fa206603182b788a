# The game killed by its pid with a milestone's award panel open (the claim not tapped), then
# started again on its folder: the milestone's coins are paid exactly once. A returning player
# (SEED) plays the calendar's level LEVEL at Six (SCRIPT) until the panel opens; KILL (KillByPid.sh)
# kills the game once the script's screenshot is written. RECORD (tessavel_win_record) then reads
# the folder: the gold is the start's and the milestone's AWARD, with the board kept. The next start
# (AGAIN) shows that gold on the home and continues the board without opening the panel again; the
# folder still holds that gold afterwards.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# Six path levels won (the calendar's guides seen, no leaderboard yet), on NOW, the game's date.
execute_process(COMMAND "${SEED}" "${WORK}/data" 6 --seen 9 --now "${NOW}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
endif()
execute_process(COMMAND "${RECORD}" "${WORK}/data" ${LEVEL} OUTPUT_VARIABLE before OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT before MATCHES "^gold=([0-9]+) complete=0 board=0$")
  message(FATAL_ERROR "the seeded folder holds '${before}'")
endif()
math(EXPR PAID "${CMAKE_MATCH_1} + ${AWARD}")
execute_process(COMMAND sh "${KILL}" "${WORK}/award-open.png" 300
    "${EXE}" --no-debug --now "${NOW}" --script "${SCRIPT}" --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE "${WORK}/game.log" "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game was not killed with the award panel open (${WORK}/game.log)")
endif()
execute_process(COMMAND "${RECORD}" "${WORK}/data" ${LEVEL} OUTPUT_VARIABLE killed OUTPUT_STRIP_TRAILING_WHITESPACE)
message(STATUS "killed with the award panel open: ${killed} (before: ${before})")
if(NOT killed STREQUAL "gold=${PAID} complete=0 board=1")
  message(FATAL_ERROR "killed with the award panel open the folder holds '${killed}', not gold=${PAID} with the board")
endif()
configure_file("${AGAIN}" "${WORK}/again.script" @ONLY)
execute_process(COMMAND "${EXE}" --no-debug --now "${NOW}" --script "${WORK}/again.script" --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(APPEND "${WORK}/game.log" "---- again\n${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game started again: exit ${rc} (${WORK}/game.log)")
endif()
execute_process(COMMAND "${RECORD}" "${WORK}/data" ${LEVEL} OUTPUT_VARIABLE again OUTPUT_STRIP_TRAILING_WHITESPACE)
message(STATUS "  started again: ${again}")
if(NOT again STREQUAL "gold=${PAID} complete=0 board=1")
  message(FATAL_ERROR "after a new start the folder holds '${again}', not gold=${PAID}")
endif()
