#!/bin/sh
# KillByPid.sh MARKER LIMIT GAME ARGS...: starts the game, waits (up to LIMIT seconds) until the
# file MARKER exists, which the game's script writes once it stands where the kill is wanted, and
# kills the game by its pid (SIGKILL), as a player's device would. Exit 0 once killed there; 3 when
# the marker never came or the game ended by itself first.
marker="$1"; limit="$2"; shift 2
rm -f "$marker"
"$@" &
pid=$!
waited=0
while [ ! -e "$marker" ]; do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"; echo "KillByPid: the game ended (exit $?) before $marker" >&2; exit 3
  fi
  if [ "$waited" -ge $((limit * 10)) ]; then
    kill -9 "$pid"; wait "$pid"; echo "KillByPid: no $marker after ${limit}s" >&2; exit 3
  fi
  sleep 0.1
  waited=$((waited + 1))
done
kill -9 "$pid"
wait "$pid"
rc=$?
echo "KillByPid: killed $pid (exit $rc)"
exit 0
