// tessavel_test_pgcluster start FILE [BINDIR] | stop FILE: the test run's PostgreSQL cluster
// (support/PgCluster.h), started by the CTest fixture's set-up and stopped by its clean-up. Without
// BINDIR (CMake found no server binaries) FILE says so and the PostgreSQL cases skip, or fail with
// CI set.
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "support/PgCluster.h"

int main(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "start") != 0 && std::strcmp(argv[1], "stop") != 0)) {
        std::cerr << "usage: tessavel_test_pgcluster start FILE [BINDIR] | stop FILE\n";
        return 2;
    }
    const std::string file = argv[2];
    try {
        if (std::strcmp(argv[1], "stop") == 0) {
            server::testing::StopPgCluster(file);
        } else if (argc < 4 || !*argv[3]) {
            const std::string why =
                "CMake found no PostgreSQL server binaries (initdb, pg_ctl): install "
                "postgresql-15, as scripts/setup does";
            server::testing::WriteNoPgCluster(file, why);
            std::cout << why << "\n";
        } else {
            server::testing::StartPgCluster(argv[3], file);
            std::cout << "a PostgreSQL cluster for this run, described in " << file << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
