# Runs the photo puzzle script (RunScript.cmake), then checks the picture it saved into the
# pictures folder (XDG_PICTURES_DIR, the script's own folder) with PHOTO_TOOL.
include(${CMAKE_CURRENT_LIST_DIR}/../../app/scripts/RunScript.cmake)
execute_process(COMMAND "${PHOTO_TOOL}" check "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the saved picture in ${WORK}/Tessavel failed its check (exit ${rc})")
endif()
