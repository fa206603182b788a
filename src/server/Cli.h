#pragma once
// The command line of tessavel-server, callable in-process:
//   serve    --data DIR [STORE] [--listen HOST:PORT] [--port-file FILE] [--config FILE] [--tls-cert C --tls-key K]
//   events   --data DIR [STORE] [--kind analytics|attribution|crashes] [--name N] [--last K]
//   accounts --data DIR [STORE], docs --data DIR [STORE] --user USER_ID
// STORE: --store sqlite (the default) or --store postgresql --database CONNINFO
// [--database-password-file FILE].
// `serve` runs until SIGTERM or SIGINT; `events` prints the stored records as JSON lines, oldest
// first. Returns the exit code: 0, 1 when the work failed, 2 for a wrong command line.
#include <ostream>
#include <string>
#include <vector>

namespace server {

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace server
