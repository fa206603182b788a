#!/bin/sh
# WithServer.sh SERVER WORK COMMAND...: runs COMMAND with the game-services server beside it. The
# server (SERVER serve) keeps its data in WORK/server and listens on a free loopback port, which it
# writes to WORK/server.port; COMMAND gets --services http://127.0.0.1:PORT after its own arguments.
# The server is then stopped by the pid started here, and the exit code is COMMAND's. With
# SERVER_CONFIG set in the environment, the server starts with that remote configuration; with
# SERVER_DATABASE (a conninfo) and SERVER_DATABASE_PASSWORD_FILE, its store is that PostgreSQL
# database instead of the SQLite file.
server=$1
work=$2
shift 2
portfile="$work/server.port"
rm -f "$portfile"
# start ARGS...: the server in the background with ARGS and the environment's settings; pid is its.
start() {
  if [ -n "$SERVER_CONFIG" ]; then
    set -- "$@" --config "$SERVER_CONFIG"
  fi
  if [ -n "$SERVER_DATABASE" ]; then
    set -- "$@" --store postgresql --database "$SERVER_DATABASE" \
      --database-password-file "$SERVER_DATABASE_PASSWORD_FILE"
  fi
  "$server" serve "$@" 2>>"$work/server.log" &
  pid=$!
}
start --data "$work/server" --listen 127.0.0.1:0 --port-file "$portfile"
# The port file appears once the server listens (written whole, by rename); a server that ends
# first has failed to start. The bound only keeps a broken server from hanging the suite.
tries=0
while [ ! -s "$portfile" ]; do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "WithServer: the server did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
  fi
  tries=$((tries + 1))
  if [ "$tries" -gt 1200 ]; then
    echo "WithServer: the server wrote no port in two minutes" >&2
    kill -TERM "$pid"
    wait "$pid"
    exit 1
  fi
  sleep 0.1
done
port=$(cat "$portfile")
"$@" --services "http://127.0.0.1:$port"
rc=$?
kill -TERM "$pid"
wait "$pid"
src=$?
if [ "$src" -ne 0 ]; then
  echo "WithServer: the server ended with $src:" >&2
  cat "$work/server.log" >&2
fi
exit "$rc"
