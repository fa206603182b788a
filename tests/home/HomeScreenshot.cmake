# Starts `EXE --headless --frames FRAMES --screenshot home.png` (or, with SCRIPT, `EXE --script
# SCRIPT`, which writes home.png) on a data folder in WORK, empty or,
# with SEED, seeded by `SEED <data folder> SEED_ARGS...`, and checks the picture's PIXELS (a list of
# X,Y,#RRGGBB,TOL) with CHECK. With NOW, the game's calendar starts there (`--now`), so the day's
# features and events are the same on every run.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(SEED)
  string(REPLACE " " ";" seed_args "${SEED_ARGS}")
  if(NOW)
    list(APPEND seed_args "--now=${NOW}")
  endif()
  execute_process(COMMAND "${SEED}" "${WORK}/data" ${seed_args} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "seeding the data folder failed: ${rc}")
  endif()
endif()
set(now_args "")
if(NOW)
  set(now_args --now "${NOW}")
endif()
if(SCRIPT)
  # The script plays the start and writes home.png itself.
  execute_process(COMMAND "${EXE}" --no-debug --script "${SCRIPT}" --data-dir "${WORK}/data" ${now_args}
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
else()
  execute_process(COMMAND "${EXE}" --no-debug --headless --frames ${FRAMES} --screenshot "${WORK}/home.png"
    --data-dir "${WORK}/data" ${now_args} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}")
endif()
execute_process(COMMAND "${CHECK}" "${WORK}/home.png" ${PIXELS} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the home screen's pixels (${rc}):\n${out}")
endif()
