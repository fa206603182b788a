// A stand-in for the game in the scripts runner's own test: `--script FILE --data-dir DIR ...
// --services URL`. It posts one analytics batch to URL with an event per name line of FILE, and
// exits with the code of an "exit N" line (0 without one), as the game's script runs do.
#include <httplib.h>

#include <fstream>
#include <iostream>
#include <string>

#include "server/Batch.h"

int main(int argc, char** argv) {
    std::string script, services;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string a = argv[i];
        if (a == "--script")
            script = argv[++i];
        else if (a == "--services")
            services = argv[++i];
    }
    const std::string prefix = "http://";
    if (script.empty() || !services.starts_with(prefix)) {
        std::cerr << "poster: needs --script FILE and --services http://HOST:PORT\n";
        return 2;
    }
    server::Batch batch;
    batch.batchId = "runner";
    batch.app = "tessavel";
    batch.userId = "runner-user";
    batch.sessionId = "runner-session";
    int code = 0;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.starts_with("exit ")) {
            code = std::stoi(line.substr(5));
            continue;
        }
        server::Event event;
        event.name = line;
        event.time = 1;
        batch.events.push_back(std::move(event));
    }
    httplib::Client client(services);
    auto res = client.Post("/v1/events", server::WriteBatch(batch), "application/json");
    if (!res || res->status != 200) {
        std::cerr << "poster: the batch was not taken ("
                  << (res ? std::to_string(res->status) : httplib::to_string(res.error())) << ")\n";
        return 1;
    }
    return code;
}
