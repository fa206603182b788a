// tessavel-server, the game-services server (server/Cli.h has its commands).
#include <iostream>
#include <string>
#include <vector>

#include "server/Cli.h"

int main(int argc, char** argv) {
    return server::RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
