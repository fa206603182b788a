# Empties WORK and seeds WORK/data with the path record of a player who has won INDEX main-path
# levels (SEED: tessavel_seed_path), the collections' and the leaderboard's unlocks (FunctionType 10
# and 19) seen, so that their guide and pop-up do not cover the home. With GALLERY (picture ids,
# "1,3") the player owns those gallery pictures and has met My Puzzles, where they are listed.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(seed_gallery "")
if(GALLERY)
  set(seed_gallery --seen 0 --gallery "${GALLERY}")
endif()
execute_process(COMMAND "${SEED}" "${WORK}/data" ${INDEX} --seen 10,19 ${seed_gallery} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding ${WORK}/data: exit ${rc}")
endif()
