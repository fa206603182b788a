// tessavel_test_pgcluster start FILE [BINDIR] | stop FILE | createdb FILE NAME: the test run's
// PostgreSQL cluster (support/PgCluster.h), started by the CTest fixture's set-up and stopped by
// its clean-up. Without BINDIR (CMake found no server binaries) FILE says so and the PostgreSQL
// cases skip, or fail with CI set. `createdb` makes a database for a scripted run and prints its
// conninfo, then the role's password file, one a line (exit 3 when the run has no cluster).
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "support/PgCluster.h"

int main(int argc, char** argv) {
    const std::string command = argc >= 3 ? argv[1] : "";
    if (command != "start" && command != "stop" && !(command == "createdb" && argc == 4)) {
        std::cerr << "usage: tessavel_test_pgcluster start FILE [BINDIR] | stop FILE | createdb FILE NAME\n";
        return 2;
    }
    const std::string file = argv[2];
    try {
        if (command == "createdb") {
            std::string why;
            ::setenv("TESSAVEL_PG_CLUSTER", file.c_str(), 1);
            const auto cluster = server::testing::TestPgCluster(&why);
            if (!cluster) {
                std::cerr << why << "\n";
                return 3;
            }
            std::cout << server::testing::MakeNamedPgDatabase(file, argv[3]) << "\n"
                      << cluster->passwordFile << "\n";
        } else if (command == "stop") {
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
