# Runs `EXE --script SCRIPT` on a fresh data folder in WORK and reads the folder back
# (RECORD: tessavel_win_record): the gallery level LEVEL complete, its board save gone, the gold
# the player began with plus the two milestones' and the level's coins; the game's log names the
# level-complete panel it asked for.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${EXE}" --no-debug --script "${SCRIPT}" --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE "${WORK}/game.log" "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${rc} (${WORK}/game.log)\n${err}")
endif()
string(FIND "${out}${err}" "ContinueUIPanel" asked)
if(asked EQUAL -1)
  message(FATAL_ERROR "the level-complete panel was never asked for (${WORK}/game.log)")
endif()
execute_process(COMMAND "${RECORD}" "${WORK}/data" ${LEVEL} RESULT_VARIABLE rc OUTPUT_VARIABLE state
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT state STREQUAL "${EXPECT}")
  message(FATAL_ERROR "after the win the data folder holds '${state}', not '${EXPECT}'")
endif()
