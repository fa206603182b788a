# Runs `EXE --script SCRIPT` (configured with AWARD, the award panel's button) on a data folder in
# WORK seeded by SEED and reads the folder back (RECORD: tessavel_win_record): the calendar's level LEVEL
# complete, its board save gone, the gold the player began with plus the two milestones' and the
# level's coins (EXPECT). With NEXT, the game is started again on that folder and runs NEXT (the
# finished day looked at on the calendar); the folder must read the same afterwards.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# SEED writes the player: six path levels won (past the calendar's unlock, its guides seen; no
# leaderboard yet), past the story's entrance guide, holding what a new player is given, on NOW, the
# game's date, whose calendar day LEVEL is played.
execute_process(COMMAND "${SEED}" "${WORK}/data" 6 --seen 9 --now "${NOW}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
endif()
file(READ "${SCRIPT}" script)
string(REPLACE "%AWARD%" "${AWARD}" script "${script}")
file(WRITE "${WORK}/win.script" "${script}")
function(run_script script what)
  execute_process(COMMAND "${EXE}" --no-debug --now "${NOW}" --script "${script}" --data-dir "${WORK}/data"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE "${WORK}/${what}.log" "${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}: exit ${rc} (${WORK}/${what}.log)\n${err}")
  endif()
endfunction()
function(expect_record when)
  execute_process(COMMAND "${RECORD}" "${WORK}/data" ${LEVEL} RESULT_VARIABLE rc OUTPUT_VARIABLE state
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT state STREQUAL "${EXPECT}")
    message(FATAL_ERROR "${when} the data folder holds '${state}', not '${EXPECT}'")
  endif()
endfunction()
run_script("${WORK}/win.script" game)
expect_record("after the win")
if(NEXT)
  run_script("${NEXT}" next)
  expect_record("after the restart")
endif()
