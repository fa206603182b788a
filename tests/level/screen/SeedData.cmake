# Empties WORK and seeds WORK/data with the path record of a player who has won INDEX main-path
# levels (SEED: tessavel_seed_path), the collections' unlock (FunctionType 10) seen, so that its guide
# does not cover the home.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${SEED}" "${WORK}/data" ${INDEX} --seen 10 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
endif()
