#pragma once
// Test suites run over both of the server's stores: TEST_P suites instantiated with
// TESSAVEL_BOTH_BACKENDS(Suite), whose cases start with TESSAVEL_NEED_BACKEND(GetParam()). A run
// without a PostgreSQL cluster skips its cases, saying why, except under CI (CI set), where they fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/GameServer.h"

#define TESSAVEL_NEED_BACKEND(backend)                                        \
    do {                                                                      \
        std::string tessavel_why_;                                            \
        if (!::server::testing::BackendReady((backend), &tessavel_why_)) {    \
            if (std::getenv("CI")) FAIL() << tessavel_why_ << " (CI is set)"; \
            GTEST_SKIP() << tessavel_why_;                                    \
        }                                                                     \
    } while (0)

#define TESSAVEL_BOTH_BACKENDS(suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(                                                                          \
        Stores, suite,                                                                                 \
        ::testing::Values(::server::testing::Backend::Sqlite, ::server::testing::Backend::Postgresql), \
        [](const auto& info) { return ::server::testing::BackendName(info.param); })

#include <memory>
#include <ostream>

#include "server/PgStore.h"
#include "server/SqliteStore.h"
#include "support/TempDir.h"

namespace server::testing {

inline void PrintTo(Backend backend, std::ostream* out) {
    *out << BackendName(backend);
}

// A bare store of `backend`, migrated, for the cases that call it without a server.
struct BareStore {
    explicit BareStore(Backend backend) {
        if (backend == Backend::Sqlite) {
            store = std::make_unique<SqliteStore>(dir / "store.sqlite", SqliteStore::Mode::Serve);
        } else {
            db = std::make_unique<PgDatabase>();
            store =
                std::make_unique<PgStore>(PgOptions{db->conninfo(), db->password()}, PgStore::Mode::Serve);
        }
    }
    engine::testing::TempDir dir;
    std::unique_ptr<PgDatabase> db;
    std::unique_ptr<Store> store;
};

}  // namespace server::testing
