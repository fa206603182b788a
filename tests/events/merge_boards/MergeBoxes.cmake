# The box, gold and bubble scripts on the egg board (RunScript.cmake's SEED, SEED_ARGS, SCRIPT,
# NEXT, WORK, ARGS), then a rewarded merge on the door board on a folder of its own (DOOR_SEED_ARGS,
# DOOR_SCRIPT, DOOR_ARGS, in WORK/door): the egg theme's rows give no items on a merge.
set(egg_work "${WORK}")
include("${RUN}")
set(WORK "${egg_work}/door")
set(SEED_ARGS "${DOOR_SEED_ARGS}")
set(SCRIPT "${DOOR_SCRIPT}")
set(ARGS "${DOOR_ARGS}")
set(NEXT "")
include("${RUN}")
