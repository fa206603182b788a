#!/bin/sh
# CloudTwoDevices.sh EXE SERVER WORK SCRIPTS --services URL: the two devices' runs on one server
# (started by WithServer.sh, which appends --services): device A (WORK/device-a) signs up and
# uploads, device B (WORK/device-b) takes A's progress from the cloud, starts again and deletes the
# account. The accounts the server keeps are listed after A's run and after B's last
# (WORK/accounts-*.txt). Exit: 0, or 10 + the run that failed.
exe=$1
server=$2
work=$3
scripts=$4
shift 4
run() {
  folder=$1
  script=$2
  shift 2
  (cd "$work" && "$exe" --script "$scripts/$script" --data-dir "$work/$folder" --no-debug "$@") \
    >>"$work/$folder.log" 2>&1
}
run device-a device-a.script "$@" || exit 11
"$server" accounts --data "$work/server" >"$work/accounts-after-a.txt" || exit 14
run device-b device-b.script "$@" || exit 12
run device-b device-b-again.script "$@" || exit 13
"$server" accounts --data "$work/server" >"$work/accounts-after-b.txt" || exit 15
exit 0
