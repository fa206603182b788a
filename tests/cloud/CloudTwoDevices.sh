#!/bin/sh
# CloudTwoDevices.sh EXE SERVER WORK SCRIPTS --services URL: the two devices' runs on one server
# (started by WithServer.sh, which appends --services): device A (WORK/device-a) signs up and
# uploads, device B (WORK/device-b) takes A's progress from the cloud, starts again and deletes the
# account. The accounts the server keeps are listed after A's run and after B's last
# (WORK/accounts-*.txt). Under two WithServer.sh (two servers on one PostgreSQL database, named by
# SERVER_DATABASE and SERVER_DATABASE_PASSWORD_FILE) two --services come: device A talks to the
# first server, device B to the second. Exit: 0, or 10 + the run that failed.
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
a_url=$2
b_url=$2
if [ "$#" -eq 4 ] && [ "$3" = "--services" ]; then
  b_url=$4
fi
accounts() {
  if [ -n "$SERVER_DATABASE" ]; then
    "$server" accounts --data "$work/server" --store postgresql --database "$SERVER_DATABASE" \
      --database-password-file "$SERVER_DATABASE_PASSWORD_FILE"
  else
    "$server" accounts --data "$work/server"
  fi
}
run device-a device-a.script --services "$a_url" || exit 11
accounts >"$work/accounts-after-a.txt" || exit 14
run device-b device-b.script --services "$b_url" || exit 12
run device-b device-b-again.script --services "$b_url" || exit 13
accounts >"$work/accounts-after-b.txt" || exit 15
exit 0
