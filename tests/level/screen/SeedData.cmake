# Empties WORK and seeds WORK/data with the path record of a player who has won INDEX main-path
# levels (SEED: tessavel_seed_path), the collections' and the leaderboard's unlocks (FunctionType 10
# and 19) seen, so that their guide and pop-up do not cover the home.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${SEED}" "${WORK}/data" ${INDEX} --seen 10,19 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
endif()
