# Seeds WORK/data (SEED SEED_ARGS), runs SCRIPT with ARGS, and reads the schedule's record back
# from its readable copy (LoopActivityNewSaveData.json): the board ended the event, so no row is
# current (ID 0). NEXT then runs on the same folder with NEXT_ARGS and the record holds NEXT_ROW
# ("ID;ActivityId;ThemeId"), the schedule's next row.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(REPLACE " " ";" seed_args "${SEED_ARGS}")
execute_process(COMMAND "${SEED}" "${WORK}/data" ${seed_args} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
endif()

function(expect_row script want)
  file(GLOB_RECURSE copies "${WORK}/data/*LoopActivityNewSaveData.json")
  list(LENGTH copies found)
  if(NOT found EQUAL 1)
    message(FATAL_ERROR "${script}: ${found} copies of LoopActivityNewSaveData.json in ${WORK}/data")
  endif()
  file(READ "${copies}" record)
  set(i 0)
  foreach(field IN ITEMS ID ActivityId ThemeId)
    string(JSON value ERROR_VARIABLE why GET "${record}" ${field})
    if(why)
      message(FATAL_ERROR "${script}: the record has no ${field}: ${why}\n${record}")
    endif()
    list(GET want ${i} expected)
    if(NOT value EQUAL expected)
      message(FATAL_ERROR "${script}: the record's ${field} is ${value}, not ${expected}\n${record}")
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
endfunction()

set(SCRIPT_ARGS ${ARGS})
# The board ended the event: no row is current after the first run.
set(SCRIPT_ROW "0;0;0")
foreach(step IN ITEMS SCRIPT NEXT)
  execute_process(COMMAND "${EXE}" --script "${${step}}" --data-dir "${WORK}/data" ${${step}_ARGS} --seed 1
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${${step}}: exit ${rc}")
  endif()
  expect_row("${${step}}" "${${step}_ROW}")
endforeach()
