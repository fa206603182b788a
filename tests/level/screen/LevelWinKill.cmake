# The win is killed at several frames: for each count in FRAMES a fresh data folder in WORK/<n>
# (a player with no leaderboard) plays the calendar's level
# LEVEL at Six down to its last piece with every save landed, places it and is killed (SIGKILL)
# that many frames later. The folder then (RECORD: tessavel_win_record) holds the level either
# complete with its coins paid and no board save, or not complete, unpaid, with its board, or (a
# kill between the two writes, the completion's first) complete without its coins; never paid and
# not complete. The game is started again on it and the day tapped on the calendar (AGAIN); the
# coins are then paid at most once.
file(REMOVE_RECURSE "${WORK}")
foreach(n IN LISTS FRAMES)
  set(dir "${WORK}/${n}")
  file(MAKE_DIRECTORY "${dir}")
  # SEED: six path levels won (the calendar's guides seen, no leaderboard yet), past the story's
  # entrance guide, what a new player is given, on NOW, the game's date.
  execute_process(COMMAND "${SEED}" "${dir}/data" 6 --seen 9 --now "${NOW}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "seeding ${dir}/data: exit ${rc}")
  endif()
  set(KILL_FRAMES ${n})
  configure_file("${SCRIPT}" "${dir}/kill.script" @ONLY)
  execute_process(COMMAND "${EXE}" --no-debug --now "${NOW}" --script "${dir}/kill.script" --data-dir "${dir}/data"
    WORKING_DIRECTORY "${dir}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE "${dir}/game.log" "${out}${err}")
  if(rc EQUAL 0 OR rc MATCHES "^[1-3]$")
    message(FATAL_ERROR "the game was not killed at frame ${n} (exit ${rc}, ${dir}/game.log)")
  endif()
  execute_process(COMMAND "${RECORD}" "${dir}/data" ${LEVEL} OUTPUT_VARIABLE killed OUTPUT_STRIP_TRAILING_WHITESPACE)
  message(STATUS "killed ${n} frames after the last piece: ${killed}")
  # Unpaid: the gold before the win (UNPAID: both milestones claimed, or, when the kill beat the
  # debounced write of the second claim, the first only); paid: that and the level's AWARD.
  if(NOT killed MATCHES "^gold=([0-9]+) complete=([01]) board=([01])$")
    message(FATAL_ERROR "killed ${n} frames after the last piece: unreadable '${killed}'")
  endif()
  set(gold ${CMAKE_MATCH_1})
  set(state "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
  set(verdict "")
  foreach(base IN LISTS UNPAID)
    math(EXPR paid "${base} + ${AWARD}")
    if(gold EQUAL base AND state STREQUAL "01")
      set(verdict unpaid)
    elseif(gold EQUAL paid AND state STREQUAL "10")
      set(verdict paid)
    elseif(gold EQUAL base AND state STREQUAL "10")
      # Killed between the two writes: the completion is written first, so the coins may be lost
      # but the level can never be won and paid again.
      set(verdict "complete, coins not yet written")
    endif()
    if(verdict)
      set(PAID ${paid})
      break()
    endif()
  endforeach()
  if(NOT verdict)
    message(FATAL_ERROR "killed ${n} frames after the last piece the folder holds '${killed}'")
  endif()
  execute_process(COMMAND "${EXE}" --no-debug --now "${NOW}" --script "${AGAIN}" --data-dir "${dir}/data"
    WORKING_DIRECTORY "${dir}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(APPEND "${dir}/game.log" "---- again\n${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game started again after frame ${n}: exit ${rc} (${dir}/game.log)")
  endif()
  execute_process(COMMAND "${RECORD}" "${dir}/data" ${LEVEL} OUTPUT_VARIABLE again OUTPUT_STRIP_TRAILING_WHITESPACE)
  message(STATUS "  started again: ${again}")
  if(NOT again MATCHES "^gold=${PAID} complete=1 board=0$" AND NOT again STREQUAL killed)
    message(FATAL_ERROR "after frame ${n} and a new start the folder holds '${again}'")
  endif()
endforeach()
