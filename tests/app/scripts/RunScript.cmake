# Runs `EXE --script SCRIPT [ARGS]` in WORK with an empty data folder, so every run starts cold;
# screenshots land in WORK. With SEED (a seeding tool, run as `SEED WORK/data SEED_ARGS`; SEED_ARGS
# a list, or the arguments apart by blanks), the folder holds a returning player instead. With NEXT,
# that script then runs on the same data folder, as the next start of the game. With SERVER (the
# built tessavel-server), every run has the game-services server beside it (WithServer.sh: data in
# WORK/server, the game given --services); CHECK then names events that must be stored there
# afterwards (`tessavel-server events`): a name, or KIND:NAME for one collector, and !KIND:NAME for
# an event that must not be there. SERVER_CONFIG is the configuration the server starts with. ADS
# (house or off) picks the game's ad network (`--ads`); without it a script runs without one.
# Without --seed in ARGS the game is given --seed 1.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(SEED)
  # SEED_ARGS is a list, or one text with the arguments apart by blanks ("13 10").
  string(REPLACE " " ";" seed_args "${SEED_ARGS}")
  # The path seed learns the game's set date (--now), the month its returning player came home in.
  list(FIND ARGS "--now" now_at)
  if(SEED MATCHES "seed_path" AND now_at GREATER -1)
    math(EXPR now_value "${now_at} + 1")
    list(GET ARGS ${now_value} now)
    list(APPEND seed_args --now "${now}")
  endif()
  execute_process(COMMAND "${SEED}" "${WORK}/data" ${seed_args} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
  endif()
endif()
if(ADS)
  list(APPEND ARGS --ads "${ADS}")
endif()
# The game's random draws (the day's tasks, dice, cards) start from a fixed seed unless the test
# picks its own, so a script sees the same game on every run.
list(FIND ARGS "--seed" seed_at)
if(seed_at EQUAL -1)
  list(APPEND ARGS --seed 1)
endif()
set(with_server "")
if(SERVER_CONFIG)
  set(ENV{SERVER_CONFIG} "${SERVER_CONFIG}")
endif()
if(SERVER)
  set(with_server sh "${CMAKE_CURRENT_LIST_DIR}/WithServer.sh" "${SERVER}" "${WORK}")
endif()
execute_process(COMMAND ${with_server} "${EXE}" --script "${SCRIPT}" --data-dir "${WORK}/data" ${ARGS}
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${rc}")
endif()
if(NEXT)
  execute_process(COMMAND ${with_server} "${EXE}" --script "${NEXT}" --data-dir "${WORK}/data" ${ARGS}
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NEXT}: exit ${rc}")
  endif()
endif()
foreach(check IN LISTS CHECK)
  if(NOT SERVER)
    message(FATAL_ERROR "CHECK needs SERVER")
  endif()
  set(absent OFF)
  if(check MATCHES "^!")
    set(absent ON)
    string(SUBSTRING "${check}" 1 -1 check)
  endif()
  set(kind "")
  set(name "${check}")
  if(check MATCHES "^([a-z]+):(.+)$")
    set(kind --kind "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
  endif()
  execute_process(COMMAND "${SERVER}" events --data "${WORK}/server" ${kind} --name "${name}"
    OUTPUT_VARIABLE stored ERROR_VARIABLE why RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${SCRIPT}: cannot read the server's events ${why}")
  endif()
  if(absent AND NOT stored STREQUAL "")
    message(FATAL_ERROR "${SCRIPT}: \"${check}\" reached the server, which it must not")
  elseif(NOT absent AND stored STREQUAL "")
    message(FATAL_ERROR "${SCRIPT}: no \"${check}\" event reached the server ${why}")
  endif()
endforeach()
