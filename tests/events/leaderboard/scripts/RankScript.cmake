# Runs WIN (a level won from a returning player's fresh start), then COMBO and TIER (the next starts
# of the game: the developer panel's leaderboard rows) on one data folder, reading the leaderboard
# record back after each (RECORD: tessavel_rank_record) and matching it against WIN_EXPECT,
# COMBO_EXPECT and TIER_EXPECT (regular expressions).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${SEED}" "${WORK}/data" 14 --gold 300 --seen 0,13,19,20,22,24,25 --now "${NOW}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
endif()
foreach(step IN ITEMS WIN COMBO TIER)
  execute_process(COMMAND "${EXE}" --script "${${step}}" --data-dir "${WORK}/data" --now "${NOW}"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${${step}}: exit ${rc}")
  endif()
  execute_process(COMMAND "${RECORD}" "${WORK}/data" RESULT_VARIABLE rc OUTPUT_VARIABLE state
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT state MATCHES "${${step}_EXPECT}")
    message(FATAL_ERROR "after ${${step}}: the leaderboard record holds '${state}', not '${${step}_EXPECT}'")
  endif()
  message(STATUS "after ${${step}}: ${state}")
endforeach()
