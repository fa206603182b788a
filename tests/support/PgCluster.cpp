/*
 * Sets up a throwaway PostgreSQL cluster in a temporary folder, tears it down, and gives tests
 * databases and sessions on it. A key=value connection file links the steps across processes:
 * StartPgCluster writes it once the server accepts connections, TestPgCluster finds it through
 * TESSAVEL_PG_CLUSTER, and StopPgCluster reads the folder from it and removes both. SQL goes
 * through PgSession::Conn, and failures surface as exceptions from Fail. A cluster must be started
 * before a PgDatabase is made, and a PgSession needs a living PgDatabase.
 */
#include "support/PgCluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace server::testing {

namespace fs = std::filesystem;

namespace {

// The role has ordinary rights plus CREATEDB, while initdb makes the admin its superuser. The
// role's name goes into CREATE ROLE unquoted, so it must stay a plain lower-case identifier.
constexpr const char* kRole = "tessavel";
constexpr const char* kAdmin = "admin";

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("PgCluster: " + what);
}

// Gives two digits per byte, so 16 bytes make a 32-character password.
std::string RandomHex(size_t bytes) {
    std::ifstream in("/dev/urandom", std::ios::binary);
    std::string raw(bytes, '\0');
    if (!in.read(raw.data(), static_cast<std::streamsize>(raw.size()))) Fail("cannot read /dev/urandom");
    static const char* digits = "0123456789abcdef";
    std::string hex;
    // Unsigned matters: byte 0xa7 gives digits[10] and digits[7], "a7", where a signed char would
    // shift to a negative index.
    for (unsigned char c : raw) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// The mode given to open is narrowed by the umask and ignored for a file that already exists, so
// fchmod sets it again. A short write counts as a failure.
void WriteFile(const std::string& path, const std::string& text, mode_t mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) Fail("cannot write " + path + ": " + std::strerror(errno));
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::fchmod(fd, mode);
    ::close(fd);
    if (!ok) Fail("cannot write " + path);
}

// The package's unprivileged user the cluster runs as under root.
struct RunAs {
    // PostgreSQL refuses to run as root. For any other user the ids stay unused and Own does
    // nothing.
    bool needed = geteuid() == 0;
    uid_t uid = 0;
    gid_t gid = 0;
    RunAs() {
        if (!needed) return;
        const passwd* pw = getpwnam("postgres");
        if (!pw) Fail("running as root, and there is no `postgres` user to run the cluster as");
        uid = pw->pw_uid;
        gid = pw->pw_gid;
    }
    void Own(const std::string& path) const {
        if (needed && ::chown(path.c_str(), uid, gid) != 0) Fail("cannot hand " + path + " to postgres");
    }
};

// Runs `argv` (as postgres under root) with its output into `log`; its exit code.
int Run(const RunAs& as, std::vector<std::string> argv, const std::string& log) {
    // The "--" ends runuser's own options, so those that follow reach the command.
    if (as.needed) argv.insert(argv.begin(), {"runuser", "-u", "postgres", "--"});
    posix_spawn_file_actions_t actions;
    // The actions run in the order added: descriptor 1 must be the log before 2 is copied from it.
    // Appending lets initdb and each pg_ctl try share one log, and /dev/null keeps a child from
    // waiting for input.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    // These pointers lead into argv's strings, so argv must not change from here until the spawn.
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno, hence strerror(rc) below.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) Fail("cannot run " + argv[0] + ": " + std::strerror(rc));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal never looks like success: signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file that cannot be opened reads as empty text, not as an error.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A port nothing listens on now, drawn at random so parallel runs rarely meet.
int FreePort(std::mt19937& random) {
    // The probe socket is closed again, so the port is free only at that moment and StartPgCluster
    // must cope with losing it. A socket that cannot be made fails the bind and uses up a try.
    for (int tries = 0; tries < 200; ++tries) {
        const int port = std::uniform_int_distribution<int>(20000, 59999)(random);
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        if (free) return port;
    }
    Fail("no free port on 127.0.0.1");
}

// Splits at the first '=', so "reason=a=b" gives the value "a=b". Lines without one are skipped, a
// repeated key keeps its last value, and a missing file gives an empty map.
std::map<std::string, std::string> ReadKeys(const std::string& path) {
    std::map<std::string, std::string> keys;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

void WriteInfo(const std::string& connectionFile, const PgClusterInfo& info) {
    std::ostringstream text;
    text << "status=ready\nfolder=" << info.folder << "\nhost=" << info.host << "\nport=" << info.port
         << "\nuser=" << info.user << "\npassword_file=" << info.passwordFile
         << "\nadmin_user=" << info.adminUser << "\nadmin_password_file=" << info.adminPasswordFile << "\n";
    // Renaming within one folder replaces the file in one step, so a reader sees a whole file or
    // none.
    const std::string temp = connectionFile + ".tmp";
    WriteFile(temp, text.str(), 0600);
    fs::rename(temp, connectionFile);
}

}  // namespace

struct PgSession::Conn {
    PGconn* conn;
    explicit Conn(const std::string& conninfo, const std::string& password) {
        // The final 1 in the connect call lets libpq expand the conninfo string passed as dbname.
        // The password travels separately, which keeps it out of the conninfo quoted in the error.
        const char* keys[] = {"dbname", "password", "connect_timeout", nullptr};
        const char* values[] = {conninfo.c_str(), password.c_str(), "30", nullptr};
        conn = PQconnectdbParams(keys, values, 1);
        if (PQstatus(conn) != CONNECTION_OK) {
            // The message belongs to the connection, so it is copied before PQfinish. The
            // destructor does not run when the constructor throws, so the connection is released
            // here.
            std::string why = PQerrorMessage(conn);
            PQfinish(conn);
            Fail("cannot connect (" + conninfo + "): " + why);
        }
    }
    ~Conn() { PQfinish(conn); }
    // Rows are joined by newlines and columns by "|": (1, a) and (2, b) come back as "1|a\n2|b".
    // NULL reads as empty text, and a statement without rows gives an empty string.
    std::string Exec(const std::string& sql) const {
        std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(conn, sql.c_str()), PQclear);
        const auto status = PQresultStatus(r.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            Fail("`" + sql.substr(0, 200) + "` failed: " + PQerrorMessage(conn));
        std::string rows;
        for (int i = 0; i < PQntuples(r.get()); ++i) {
            if (i) rows += "\n";
            for (int j = 0; j < PQnfields(r.get()); ++j) {
                if (j) rows += "|";
                rows += PQgetvalue(r.get(), i, j);
            }
        }
        return rows;
    }
};

namespace {

using Conn = PgSession::Conn;

bool Alive(pid_t pid) {
    if (::kill(pid, 0) != 0) return false;
    // A postmaster that ended but whose parent has not reaped it yet has ended too.
    const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
    // The process name stands in parentheses and may hold ')' itself, so the last one is sought.
    // In "4242 (postgres) Z 1" the state is two characters after it. An unreadable stat leaves the
    // process counted as alive.
    const size_t close = stat.rfind(')');
    return !(close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z');
}

}  // namespace

// Values are not quoted, so a database name with a space would split the string. The password is
// left for the caller to add.
std::string PgClusterInfo::Conninfo(const std::string& database, bool admin) const {
    return "host=" + host + " port=" + std::to_string(port) + " user=" + (admin ? adminUser : user) +
           " dbname=" + database;
}

// The password files end in a newline that is not part of the password.
std::string ReadSecret(const std::string& path) {
    std::string text = ReadAll(path);
    return text.substr(0, text.find('\n'));
}

void WriteNoPgCluster(const std::string& connectionFile, const std::string& why) {
    // Stops first, because overwriting the file would lose the folder of a cluster still running.
    // The reason must be a single line, since ReadKeys reads line by line.
    StopPgCluster(connectionFile);
    WriteFile(connectionFile, "status=unavailable\nreason=" + why + "\n", 0600);
}

void StartPgCluster(const std::string& binDir, const std::string& connectionFile, bool durable) {
    StopPgCluster(connectionFile);
    const RunAs as;
    // mkdtemp fills in the X's in place, so this is a writable array. StopPgCluster checks for the
    // same prefix before it deletes, so the two must change together.
    char pattern[] = "/tmp/tessavel-pg-XXXXXX";
    if (!mkdtemp(pattern)) Fail(std::string("cannot make a temporary folder: ") + std::strerror(errno));
    PgClusterInfo info;
    info.folder = pattern;
    info.user = kRole;
    info.adminUser = kAdmin;
    info.passwordFile = info.folder + "/role.password";
    info.adminPasswordFile = info.folder + "/admin.password";
    const std::string data = info.folder + "/data", log = info.folder + "/cluster.log";
    try {
        // The folder is the cluster's: postgres writes its socket and its data there.
        as.Own(info.folder);
        ::chmod(info.folder.c_str(), 0700);
        WriteFile(info.adminPasswordFile, RandomHex(16) + "\n", 0600);
        // initdb runs as postgres and reads this file through --pwfile. The role's password file
        // is read only by this side and keeps its owner.
        as.Own(info.adminPasswordFile);
        WriteFile(info.passwordFile, RandomHex(16) + "\n", 0600);
        if (Run(as,
                {binDir + "/initdb", "-D", data, "-U", kAdmin, "--pwfile=" + info.adminPasswordFile,
                 "--auth=scram-sha-256", "-E", "UTF8", "--locale=C", "--no-sync", "--no-instructions"},
                log) != 0)
            Fail("initdb failed:\n" + ReadAll(log));
        // Speed over durability, unless asked: the cluster lives for one test run.
        std::ofstream conf(data + "/postgresql.conf", std::ios::app);
        // Appended at the end because the last setting of a name wins in postgresql.conf.
        conf << "\nlisten_addresses = '127.0.0.1'\nunix_socket_directories = '" << info.folder
             << "'\nmax_connections = 300\nshared_buffers = 32MB\nlog_min_messages = warning\n";
        if (!durable) conf << "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n";
        // Flushes the settings before pg_ctl starts a server that reads them.
        conf.close();
        std::mt19937 random(std::random_device{}());
        bool started = false;
        for (int tries = 0; tries < 5 && !started; ++tries) {
            info.port = FreePort(random);
            // With -w, success means the server already accepts connections. Only a failed bind
            // leads to another port; other failures end the start at once.
            started = Run(as,
                          {binDir + "/pg_ctl", "start", "-w", "-t", "120", "-D", data, "-l",
                           info.folder + "/server.log", "-o", "-p " + std::to_string(info.port)},
                          log) == 0;
            // Taken between the check and the start: another port.
            if (!started && ReadAll(info.folder + "/server.log").find("could not bind") == std::string::npos)
                Fail("pg_ctl start failed:\n" + ReadAll(log) + ReadAll(info.folder + "/server.log"));
        }
        if (!started) Fail("no port could be bound:\n" + ReadAll(info.folder + "/server.log"));
        WriteInfo(connectionFile, info);  // from here on the clean-up finds the cluster
        Conn admin(info.Conninfo("postgres", true), ReadSecret(info.adminPasswordFile));
        const std::string password = ReadSecret(info.passwordFile);
        // Hashing here keeps the clear password out of the SQL text, which the server might log.
        char* verifier = PQencryptPasswordConn(admin.conn, password.c_str(), kRole, "scram-sha-256");
        if (!verifier) Fail("cannot hash the role's password");
        // PQescapeLiteral adds the surrounding quotes itself, so the statement below has none.
        std::unique_ptr<char, decltype(&PQfreemem)> literal(
            PQescapeLiteral(admin.conn, verifier, strlen(verifier)), PQfreemem);
        PQfreemem(verifier);
        admin.Exec(std::string("CREATE ROLE ") + kRole + " LOGIN CREATEDB NOSUPERUSER PASSWORD " +
                   literal.get());
    } catch (...) {
        // An existing connection file means the start got past WriteInfo, so the server has to be
        // stopped too; before that, removing the folder is enough.
        if (fs::exists(connectionFile)) {
            StopPgCluster(connectionFile);
        } else {
            // The error_code form does not report a failed removal by throwing, so the original
            // error is the one rethrown.
            std::error_code ec;
            fs::remove_all(info.folder, ec);
        }
        throw;
    }
}

void StopPgCluster(const std::string& connectionFile) {
    // Without a file there is nothing to stop, so repeated calls are harmless.
    if (!fs::exists(connectionFile)) return;
    const auto keys = ReadKeys(connectionFile);
    const auto folder = keys.find("folder");
    // Guards the recursive delete: only a folder with the prefix used at the start is removed. An
    // "unavailable" file names no folder, so just the file goes.
    if (folder != keys.end() && folder->second.starts_with("/tmp/tessavel-pg-")) {
        std::ifstream pidFile(folder->second + "/data/postmaster.pid");
        pid_t pid = 0;
        // The first line of postmaster.pid is the server's process id; if the file is missing the
        // read fails and no signal is sent.
        if (pidFile >> pid && pid > 0 && Alive(pid)) {
            ::kill(pid, SIGINT);  // fast shutdown: the sessions are ended
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (Alive(pid) && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Throwing here leaves the folder and the connection file in place, so a later call
            // can find the cluster again.
            if (Alive(pid)) {
                ::kill(pid, SIGQUIT);
                Fail("the postmaster " + std::to_string(pid) + " did not stop in a minute");
            }
        }
        std::error_code ec;
        fs::remove_all(folder->second, ec);
    }
    std::error_code ec;
    fs::remove(connectionFile, ec);
}

std::optional<PgClusterInfo> TestPgCluster(std::string* why) {
    const char* file = std::getenv("TESSAVEL_PG_CLUSTER");
    // An empty variable counts as unset. `why` must not be null; it is written only when nothing
    // is returned.
    if (!file || !*file) {
        *why = "no PostgreSQL cluster: TESSAVEL_PG_CLUSTER is unset (run the tests through ctest)";
        return std::nullopt;
    }
    const auto keys = ReadKeys(file);
    auto get = [&](const char* key) {
        auto it = keys.find(key);
        return it == keys.end() ? std::string() : it->second;
    };
    // A missing file has no status and lands here too, with no reason, so the message names the
    // file instead.
    if (get("status") != "ready") {
        *why = "no PostgreSQL cluster: " +
               (get("reason").empty() ? std::string("no cluster at ") + file : get("reason"));
        return std::nullopt;
    }
    PgClusterInfo info;
    info.folder = get("folder");
    info.host = get("host");
    info.port = std::atoi(get("port").c_str());
    info.user = get("user");
    info.passwordFile = get("password_file");
    info.adminUser = get("admin_user");
    info.adminPasswordFile = get("admin_password_file");
    return info;
}

std::string MakeNamedPgDatabase(const std::string& connectionFile, const std::string& name) {
    // The name goes into the SQL unquoted, so other characters are refused before anything is
    // changed.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            Fail("a database name of a-z 0-9 _");
    ::setenv("TESSAVEL_PG_CLUSTER", connectionFile.c_str(), 1);
    std::string why;
    const auto cluster = TestPgCluster(&why);
    if (!cluster) Fail(why);
    const Conn conn(cluster->Conninfo("postgres"), ReadSecret(cluster->passwordFile));
    // FORCE ends sessions still open on an old database of this name, so the caller gets an empty
    // one. The ordinary role runs both statements and thus owns the result.
    conn.Exec("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    conn.Exec("CREATE DATABASE " + name);
    return cluster->Conninfo(name);
}

PgDatabase::PgDatabase() {
    std::string why;
    auto cluster = TestPgCluster(&why);
    if (!cluster) Fail(why);
    cluster_ = *cluster;
    static std::atomic<int> counter{0};
    std::ostringstream name;
    // The process id separates parallel test programs, the counter the databases within one, and
    // six random hex digits cover a reused id: "t4242_0_9f3c1a". The leading letter makes it valid
    // without quotes.
    name << "t" << ::getpid() << "_" << counter++ << "_" << RandomHex(3);
    name_ = name.str();
    Conn(cluster_.Conninfo("postgres"), password()).Exec("CREATE DATABASE " + name_);
}

PgDatabase::~PgDatabase() {
    try {
        // FORCE lets the drop succeed even when a session is still connected. An exception leaving
        // a destructor would end the program, so failures are swallowed.
        Conn(cluster_.Conninfo("postgres"), password())
            .Exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception&) {
        // The cluster goes at the end of the run with whatever is left in it.
    }
}

std::string PgDatabase::Query(const std::string& sql, bool admin) const {
    // Each call opens its own connection, so temporary tables, SET values and open transactions do
    // not last to the next; PgSession keeps one connection for those.
    return Conn(cluster_.Conninfo(name_, admin),
                ReadSecret(admin ? cluster_.adminPasswordFile : cluster_.passwordFile))
        .Exec(sql);
}

PgSession::PgSession(const PgDatabase& db, bool admin)
    : conn_(std::make_unique<Conn>(
          db.cluster().Conninfo(db.name(), admin),
          ReadSecret(admin ? db.cluster().adminPasswordFile : db.cluster().passwordFile))) {}

// Defined here because deleting through unique_ptr needs the full definition of Conn.
PgSession::~PgSession() = default;

// Calls share one connection, so after an error inside an open transaction, later statements fail
// until it is rolled back.
std::string PgSession::Query(const std::string& sql) const {
    return conn_->Exec(sql);
}

}  // namespace server::testing
