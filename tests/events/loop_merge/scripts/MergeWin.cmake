# Seeds a returning player past level 5 with the merge event of THEME running (BOXES boxes, the
# theme downloaded, the event entered, its unlock guide seen), runs SCRIPT (with ARGS) on that data
# folder, and checks that the merge record's readable copy (NewMergeSaveData.json) holds more
# boxes than were seeded: the won level's award was paid into it. With EXPECT, exactly that many
# (the level's box and whatever the script bought, each paid once).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${SEED}" "${WORK}/data" 5 --seen 22 ${ARGS} --merge ${THEME} --merge-boxes ${BOXES}
  --merge-downloaded 1 --merge-entered 1 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
endif()
execute_process(COMMAND "${EXE}" --script "${SCRIPT}" --data-dir "${WORK}/data" ${ARGS}
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${rc}")
endif()
file(GLOB_RECURSE copies "${WORK}/data/*NewMergeSaveData.json")
list(LENGTH copies found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "${found} copies of NewMergeSaveData.json in ${WORK}/data")
endif()
file(READ "${copies}" record)
string(JSON boxes ERROR_VARIABLE why GET "${record}" BoxCount)
if(why)
  message(FATAL_ERROR "the record has no BoxCount: ${why}\n${record}")
endif()
if(NOT boxes GREATER BOXES)
  message(FATAL_ERROR "BoxCount ${boxes} after the win, seeded ${BOXES}: the level paid no boxes")
endif()
if(DEFINED EXPECT AND NOT boxes EQUAL EXPECT)
  message(FATAL_ERROR "BoxCount ${boxes} after the run, not ${EXPECT} (seeded ${BOXES})")
endif()
message(STATUS "the win raised BoxCount from ${BOXES} to ${boxes}")
