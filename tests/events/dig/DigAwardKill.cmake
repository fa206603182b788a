# The game killed by its pid while a dig level's award panel shows (its claim not tapped), then
# started again on its folder: the award is paid exactly once and the next grid is on the screen.
# A returning player (SEED, past level 5, theme 10000's first window) digs the first level clear
# (SCRIPT) until the award panel opens; KILL (KillByPid.sh) kills the game once the script's
# screenshot is written. RECORD (tessavel_win_record) reads the folder's gold: the start's and the
# award's (AWARD). The next start (AGAIN) shows that gold and opens the dig screen on level 2.
set(now 2025-06-16T10:00:00)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${SEED}" "${WORK}/data" 5 --now ${now} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
endif()
execute_process(COMMAND "${RECORD}" "${WORK}/data" 1 OUTPUT_VARIABLE before OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT before MATCHES "^gold=([0-9]+) ")
  message(FATAL_ERROR "the seeded folder holds '${before}'")
endif()
math(EXPR PAID "${CMAKE_MATCH_1} + ${AWARD}")
execute_process(COMMAND sh "${KILL}" "${WORK}/award-open.png" 300
    "${EXE}" --script "${SCRIPT}" --data-dir "${WORK}/data" --now ${now}
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE "${WORK}/game.log" "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game was not killed with the award panel open (${WORK}/game.log)")
endif()
execute_process(COMMAND "${RECORD}" "${WORK}/data" 1 OUTPUT_VARIABLE killed OUTPUT_STRIP_TRAILING_WHITESPACE)
message(STATUS "killed with the award panel open: ${killed} (before: ${before})")
if(NOT killed MATCHES "^gold=${PAID} ")
  message(FATAL_ERROR "killed with the award panel open the folder holds '${killed}', not gold=${PAID}")
endif()
configure_file("${AGAIN}" "${WORK}/again.script" @ONLY)
execute_process(COMMAND "${EXE}" --script "${WORK}/again.script" --data-dir "${WORK}/data" --now ${now}
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(APPEND "${WORK}/game.log" "---- again\n${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game started again: exit ${rc} (${WORK}/game.log)")
endif()
execute_process(COMMAND "${RECORD}" "${WORK}/data" 1 OUTPUT_VARIABLE again OUTPUT_STRIP_TRAILING_WHITESPACE)
message(STATUS "  started again: ${again}")
if(NOT again MATCHES "^gold=${PAID} ")
  message(FATAL_ERROR "after a new start the folder holds '${again}', not gold=${PAID}")
endif()
