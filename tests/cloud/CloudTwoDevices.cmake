# Two devices on one game-services server, end to end on the built game (--no-debug):
#   device A, a returning player five path levels in with 300 coins, signs up as "alice" from the
#   settings and uploads its progress (device-a.script);
#   device B, a returning player one level in with no coins, signs in to "alice", takes the cloud's
#   progress (device-b.script), starts again still holding it and deletes the account
#   (device-b-again.script).
# Afterwards B's data folder holds no "Account" or "Common" and `tessavel-server accounts` lists no
# "alice" (it did after A's run). Screenshots land in WORK.
#   cmake -DEXE=... -DSERVER=... -DSEED=... -DWITH_SERVER=.../WithServer.sh -DSCRIPTS=... -DWORK=...
#         -P CloudTwoDevices.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(device IN ITEMS "device-a;5;300" "device-b;1;0")
  list(GET device 0 folder)
  list(GET device 1 index)
  list(GET device 2 gold)
  execute_process(COMMAND "${SEED}" "${WORK}/${folder}" ${index} --gold ${gold} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "seeding ${WORK}/${folder}: exit ${rc}")
  endif()
endforeach()
execute_process(COMMAND sh "${WITH_SERVER}" "${SERVER}" "${WORK}"
    sh "${CMAKE_CURRENT_LIST_DIR}/CloudTwoDevices.sh" "${EXE}" "${SERVER}" "${WORK}" "${SCRIPTS}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  set(logs "")
  foreach(log IN ITEMS device-a.log device-b.log)
    if(EXISTS "${WORK}/${log}")
      file(READ "${WORK}/${log}" text)
      string(APPEND logs "---- ${log}\n${text}\n")
    endif()
  endforeach()
  message(FATAL_ERROR "the two devices' run failed (${rc}; 11-13: the runs of A, B, B again)\n${logs}")
endif()
file(READ "${WORK}/accounts-after-a.txt" before)
file(READ "${WORK}/accounts-after-b.txt" after)
message("accounts after device A:\n${before}accounts after the deletion:\n${after}")
if(NOT before MATCHES "\"name\":\"alice\"")
  message(FATAL_ERROR "device A's sign-up left no \"alice\" on the server")
endif()
if(after MATCHES "\"name\":\"alice\"")
  message(FATAL_ERROR "the deleted account \"alice\" is still on the server")
endif()
foreach(folder IN ITEMS Account Common)
  if(EXISTS "${WORK}/device-b/${folder}")
    message(FATAL_ERROR "device B's data folder still holds ${folder}/ after the saves were cleared")
  endif()
endforeach()
if(NOT EXISTS "${WORK}/device-a/Account")
  message(FATAL_ERROR "device A's saves went too")
endif()
