# Runs unlock-kill.script.in once for each of FRAMES (the frames between the gold payment's tap and
# the kill) on a fresh data folder of a returning player with 300 coins, and reads the folder back
# (RECORD: tessavel_daily_unlock_record) for 8 March 2026: the coins and the unlock were written
# together, "gold=150 unlocked=1", or not at all, "gold=300 unlocked=0"; never one without the other.
# A kill PAID_AFTER frames or more after the tap must find the payment made: the gold unlock writes
# at once, so a run that never pays (the tap missed, the price not offered) cannot pass.
if(NOT DEFINED PAID_AFTER)
  set(PAID_AFTER 30)
endif()
set(paid_runs 0)
foreach(frames IN LISTS FRAMES)
  set(work "${WORK}/${frames}")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}")
  execute_process(COMMAND "${SEED}" "${work}/data" 6 --gold 300 RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "seeding ${work}/data: exit ${rc}")
  endif()
  file(READ "${SCRIPT}" script)
  string(REPLACE "@KILL_FRAMES@" "${frames}" script "${script}")
  file(WRITE "${work}/kill.script" "${script}")
  execute_process(COMMAND "${EXE}" --script "${work}/kill.script" --data-dir "${work}/data"
    --now 2026-03-10T10:00:00 WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE "${work}/game.log" "${out}${err}")
  # The script's kill ends the game without a word; any other end is a failure of the run.
  if(rc EQUAL 0 OR rc EQUAL 1 OR rc EQUAL 2 OR rc EQUAL 3)
    message(FATAL_ERROR "kill after ${frames} frames: the script ended with ${rc} (${work}/game.log)\n${err}")
  endif()
  execute_process(COMMAND "${RECORD}" "${work}/data" 320260308 RESULT_VARIABLE rc OUTPUT_VARIABLE state
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT (state STREQUAL "gold=150 unlocked=1" OR state STREQUAL "gold=300 unlocked=0"))
    message(FATAL_ERROR "kill after ${frames} frames: the data folder holds '${state}'")
  endif()
  if(frames GREATER_EQUAL PAID_AFTER AND NOT state STREQUAL "gold=150 unlocked=1")
    message(FATAL_ERROR "kill after ${frames} frames: the payment should be made, the data folder holds "
      "'${state}' (${work}/game.log)")
  endif()
  if(state STREQUAL "gold=150 unlocked=1")
    math(EXPR paid_runs "${paid_runs} + 1")
  endif()
  message(STATUS "kill after ${frames} frames: ${state}")
endforeach()
if(paid_runs EQUAL 0)
  message(FATAL_ERROR "no run found the payment made")
endif()
