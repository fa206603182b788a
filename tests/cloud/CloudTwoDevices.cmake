# Two devices on one game-services server, end to end on the built game (--no-debug):
#   device A, a returning player five path levels in with 300 coins, signs up as "alice" from the
#   settings and uploads its progress (device-a.script);
#   device B, a returning player one level in with no coins, signs in to "alice", takes the cloud's
#   progress (device-b.script), starts again still holding it and deletes the account
#   (device-b-again.script).
# Afterwards B's data folder holds no "Account" or "Common" and `tessavel-server accounts` lists no
# "alice" (it did after A's run). Screenshots land in WORK.
# With STORE postgresql (and PGTOOL, the tests' tessavel_test_pgcluster, with PG_CLUSTER, the run's
# cluster file) each device has a server of its own, both on one fresh database of that cluster;
# without a cluster the run is skipped ("SKIP:"), or fails with CI set.
#   cmake -DEXE=... -DSERVER=... -DSEED=... -DWITH_SERVER=.../WithServer.sh -DSCRIPTS=... -DWORK=...
#         [-DSTORE=postgresql -DPGTOOL=... -DPG_CLUSTER=...] -P CloudTwoDevices.cmake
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
set(run sh "${CMAKE_CURRENT_LIST_DIR}/CloudTwoDevices.sh" "${EXE}" "${SERVER}" "${WORK}" "${SCRIPTS}")
if(STORE STREQUAL "postgresql")
  execute_process(COMMAND "${PGTOOL}" createdb "${PG_CLUSTER}" two_devices
    RESULT_VARIABLE rc OUTPUT_VARIABLE made ERROR_VARIABLE why)
  if(rc EQUAL 3 AND NOT DEFINED ENV{CI})
    message("SKIP: ${why}")
    return()
  elseif(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot make the two devices' database (${rc}): ${why}")
  endif()
  string(REPLACE "\n" ";" made "${made}")
  list(GET made 0 conninfo)
  list(GET made 1 password_file)
  set(ENV{SERVER_DATABASE} "${conninfo}")
  set(ENV{SERVER_DATABASE_PASSWORD_FILE} "${password_file}")
  file(MAKE_DIRECTORY "${WORK}/instance-a" "${WORK}/instance-b")
  # Device A's server outside, device B's inside: the devices' run gets A's address, then B's.
  set(run sh "${WITH_SERVER}" "${SERVER}" "${WORK}/instance-b" ${run})
  set(server_work "${WORK}/instance-a")
else()
  set(server_work "${WORK}")
endif()
execute_process(COMMAND sh "${WITH_SERVER}" "${SERVER}" "${server_work}" ${run} RESULT_VARIABLE rc)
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
