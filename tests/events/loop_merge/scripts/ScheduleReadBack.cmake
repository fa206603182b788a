# Runs the live-event schedule's two starts on one fresh data folder (FIRST, then NEXT, both with
# ARGS) and reads the running event's record back from its readable copy
# (LoopActivityNewSaveData.json) after each: FIRST_ROW, then NEXT_ROW, each "ID;ActivityId;ThemeId".
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(expect_row script want)
  file(GLOB_RECURSE copies "${WORK}/data/*LoopActivityNewSaveData.json")
  list(LENGTH copies found)
  if(NOT found EQUAL 1)
    message(FATAL_ERROR "${script}: ${found} copies of LoopActivityNewSaveData.json in ${WORK}/data")
  endif()
  file(READ "${copies}" record)
  list(GET want 0 id)
  list(GET want 1 kind)
  list(GET want 2 theme)
  foreach(field IN ITEMS ID ActivityId ThemeId)
    string(JSON value ERROR_VARIABLE why GET "${record}" ${field})
    if(why)
      message(FATAL_ERROR "${script}: the record has no ${field}: ${why}\n${record}")
    endif()
    set(${field} ${value})
  endforeach()
  if(NOT ID EQUAL id OR NOT ActivityId EQUAL kind OR NOT ThemeId EQUAL theme)
    message(FATAL_ERROR "${script}: the record holds row ${ID} (kind ${ActivityId}, theme ${ThemeId}), "
      "not row ${id} (kind ${kind}, theme ${theme})\n${record}")
  endif()
  message(STATUS "${script}: row ${ID}, kind ${ActivityId}, theme ${ThemeId}")
endfunction()

foreach(step IN ITEMS FIRST NEXT)
  execute_process(COMMAND "${EXE}" --script "${${step}}" --data-dir "${WORK}/data" ${ARGS}
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${${step}}: exit ${rc}")
  endif()
  expect_row("${${step}}" "${${step}_ROW}")
endforeach()
