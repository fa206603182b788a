# The coins' purchase killed while it is delivered. A returning player (SEED SEED_ARGS) buys
# 1,000 coins on the desktop store's sheet with Pay later (DEMO: pay-later.script on the store's
# demo), so the order waits in the ledger. For each instant drawn from KILL_SEED, a copy of that
# folder starts the game (KILL: its store's start settles the payment and delivers the order), which
# is killed that many frames after one of the steps from the home to the award panel's close; the
# folder is read back (RECORD: tessavel_store_record), the game starts again on it (AGAIN) and the
# folder is read once more. After the kill the coins are in the balance exactly when the order is
# in the player's applied orders; from the alert's tap on they must be there. After the next start
# the balance rose by 1,000 once, the one order is confirmed, and it is applied once.
set(product quorvane.tessavel.1000coins)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/base")
string(REPLACE " " ";" seed_args "${SEED_ARGS}")
execute_process(COMMAND "${SEED}" "${WORK}/base/data" ${seed_args} --now "${NOW}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/base/data: exit ${rc}")
endif()
execute_process(COMMAND "${EXE}" --demo store --script "${DEMO}" --data-dir "${WORK}/base/data" --now "${NOW}"
  WORKING_DIRECTORY "${WORK}/base" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE "${WORK}/base/demo.log" "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${DEMO}: exit ${rc} (${WORK}/base/demo.log)")
endif()
execute_process(COMMAND "${RECORD}" "${WORK}/base/data" ${product} RESULT_VARIABLE rc OUTPUT_VARIABLE before
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT before MATCHES "^gold=([0-9]+) orders=1 pending=1 purchased=0 confirmed=0 paid=0$")
  message(FATAL_ERROR "before the delivery the folder holds '${before}'")
endif()
set(gold ${CMAKE_MATCH_1})
math(EXPR paid_gold "${gold} + 1000")
set(granted_state "gold=${paid_gold} orders=1 pending=0 purchased=0 confirmed=1 paid=1")

# The instants: steps 0-4 of purchase-kill.script.in, each with frames drawn below its bound (the
# home's reach past the store's start).
set(bounds 40 30 30 60 10)
string(RANDOM LENGTH 4 ALPHABET 0123456789 RANDOM_SEED ${KILL_SEED} unused)
set(instants "")
foreach(step RANGE 4)
  list(GET bounds ${step} bound)
  foreach(draw RANGE 1)
    string(RANDOM LENGTH 4 ALPHABET 0123456789 digits)
    math(EXPR frames "(1${digits} - 10000) % ${bound}")
    list(APPEND instants "${step}:${frames}")
  endforeach()
endforeach()
message(STATUS "kill seed ${KILL_SEED}: ${instants}")

set(granted_runs 0)
foreach(instant IN LISTS instants)
  string(REPLACE ":" ";" parts "${instant}")
  list(GET parts 0 step)
  list(GET parts 1 frames)
  set(dir "${WORK}/kill-${step}-${frames}")
  file(REMOVE_RECURSE "${dir}")
  file(COPY "${WORK}/base/data" DESTINATION "${dir}")
  file(READ "${KILL}" script)
  foreach(s RANGE 4)
    if(s EQUAL step)
      string(REPLACE "%STEP${s}%" "wait ${frames}\nkill" script "${script}")
    else()
      string(REPLACE "%STEP${s}%" "" script "${script}")
    endif()
  endforeach()
  string(REPLACE "%KILL_FRAMES%" "${frames}" script "${script}")
  string(REPLACE "%KILL_STEP%" "${step}" script "${script}")
  file(WRITE "${dir}/kill.script" "${script}")
  execute_process(COMMAND "${EXE}" --script "${dir}/kill.script" --data-dir "${dir}/data" --now "${NOW}"
    WORKING_DIRECTORY "${dir}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE "${dir}/game.log" "${out}${err}")
  # The script's kill ends the game without a word; any other end is a failure of the run.
  if(rc EQUAL 0 OR rc MATCHES "^[1-3]$")
    message(FATAL_ERROR "${instant}: the game was not killed (exit ${rc}, ${dir}/game.log)")
  endif()
  execute_process(COMMAND "${RECORD}" "${dir}/data" ${product} RESULT_VARIABLE rc OUTPUT_VARIABLE killed
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  message(STATUS "killed ${frames} frames after step ${step}: ${killed}")
  if(NOT rc EQUAL 0 OR NOT killed MATCHES "^gold=([0-9]+) orders=1 pending=[01] purchased=[01] confirmed=[01] paid=([01])$")
    message(FATAL_ERROR "${instant}: after the kill the folder holds '${killed}'")
  endif()
  set(killed_gold ${CMAKE_MATCH_1})
  set(killed_paid ${CMAKE_MATCH_2})
  if(killed_paid EQUAL 1)
    set(granted ON)
    if(NOT killed_gold EQUAL paid_gold)
      message(FATAL_ERROR "${instant}: the order is applied but the balance is ${killed_gold}, not ${paid_gold}")
    endif()
    math(EXPR granted_runs "${granted_runs} + 1")
  else()
    set(granted OFF)
    if(NOT killed_gold EQUAL gold)
      message(FATAL_ERROR "${instant}: the order is not applied but the balance is ${killed_gold}, not ${gold}")
    endif()
    if(step GREATER_EQUAL 2)
      message(FATAL_ERROR "${instant}: the coins should be written with the grant, before the alert's tap "
        "(${dir}/game.log)")
    endif()
  endif()
  file(READ "${AGAIN}" script)
  if(granted)
    string(REPLACE "%AGAIN%" "wait 600\nexpect not panel SingleBtnAlertUIPanel\nexpect not panel FinishGetAwardUIPanel"
      script "${script}")
  else()
    string(REPLACE "%AGAIN%" "wait-until panel SingleBtnAlertUIPanel 60\nwait 30
tap-if @ErrorLogOnGUIMyTools/Console/Close
expect text @UIRoot/SingleBtnAlertUIPanel/AnimiNode/GameObject/Title \"Purchase complete\"
tap @UIRoot/SingleBtnAlertUIPanel/AnimiNode/GameObject/Confirm
wait-until panel FinishGetAwardUIPanel 10
wait-until not panel FinishGetAwardUIPanel 30" script "${script}")
  endif()
  string(REPLACE "%GRANTED%" "${granted}" script "${script}")
  file(WRITE "${dir}/again.script" "${script}")
  execute_process(COMMAND "${EXE}" --script "${dir}/again.script" --data-dir "${dir}/data" --now "${NOW}"
    WORKING_DIRECTORY "${dir}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(APPEND "${dir}/game.log" "---- again\n${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${instant}: the start after the kill: exit ${rc} (${dir}/game.log)")
  endif()
  execute_process(COMMAND "${RECORD}" "${dir}/data" ${product} RESULT_VARIABLE rc OUTPUT_VARIABLE again
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT again STREQUAL granted_state)
    message(FATAL_ERROR "${instant}: after the next start the folder holds '${again}', not '${granted_state}'")
  endif()
endforeach()
if(granted_runs EQUAL 0)
  message(FATAL_ERROR "no kill found the coins granted")
endif()
