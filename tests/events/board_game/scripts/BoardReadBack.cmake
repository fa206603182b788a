# Runs the dice board event's two starts on one fresh data folder (FIRST with FIRST_ARGS, then NEXT
# with NEXT_ARGS) and reads the event's record back from its readable copy (ChristmasSaveData.json)
# after each: 3 dice, a ring of 24 slots with the player on slot 0, and the ad-dice counter's day
# FIRST_DAY, then NEXT_DAY (local milliseconds).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(expect_record script day)
  file(GLOB_RECURSE copies "${WORK}/data/*ChristmasSaveData.json")
  list(LENGTH copies found)
  if(NOT found EQUAL 1)
    message(FATAL_ERROR "${script}: ${found} copies of ChristmasSaveData.json in ${WORK}/data")
  endif()
  file(READ "${copies}" record)
  foreach(field IN ITEMS DiceCount DiceShowCount EndCanShowIcon CurSlot LastSlot LastWatchRvGetDiceDayStartTime
                         CanWatchAdGetDice)
    string(JSON value ERROR_VARIABLE why GET "${record}" ${field})
    if(why)
      message(FATAL_ERROR "${script}: the record has no ${field}: ${why}\n${record}")
    endif()
    set(${field} "${value}")
  endforeach()
  string(JSON slots ERROR_VARIABLE why LENGTH "${record}" MapSlotData)
  if(why OR NOT slots EQUAL 24)
    message(FATAL_ERROR "${script}: the ring holds ${slots} slots ${why}\n${record}")
  endif()
  if(NOT DiceCount EQUAL 3 OR NOT DiceShowCount EQUAL 3 OR NOT EndCanShowIcon STREQUAL "ON"
     OR NOT CurSlot STREQUAL "/MapSlotData/0" OR NOT LastSlot STREQUAL "/MapSlotData/0")
    message(FATAL_ERROR "${script}: not a new record's state: dice ${DiceCount}/${DiceShowCount}, "
      "end icon ${EndCanShowIcon}, current ${CurSlot}, last ${LastSlot}\n${record}")
  endif()
  if(NOT LastWatchRvGetDiceDayStartTime EQUAL day OR NOT CanWatchAdGetDice STREQUAL "ON")
    message(FATAL_ERROR "${script}: the ad-dice day is ${LastWatchRvGetDiceDayStartTime} "
      "(can watch: ${CanWatchAdGetDice}), not ${day}")
  endif()
  message(STATUS "${script}: 3 dice, 24 slots, ad-dice day ${day}")
endfunction()

foreach(step IN ITEMS FIRST NEXT)
  execute_process(COMMAND "${EXE}" --script "${${step}}" --data-dir "${WORK}/data" ${${step}_ARGS}
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${${step}}: exit ${rc}")
  endif()
  expect_record("${${step}}" "${${step}_DAY}")
endforeach()
