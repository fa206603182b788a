// The secret stores: the sealed private file, and the desktop's keyring on a session bus of the
// test's own with gnome-keyring-daemon serving its Secret Service.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/account/SecretStores.h"
#include "support/TempDir.h"

// Exercises a file-backed and a keyring-backed secret store through the same Set, Get and Remove
// calls, and checks that the factory picks between them by what the session bus offers. Small
// helpers look at files from outside the store and run child processes. PrivateKeyring uses the
// latter to start a bus, learn its address and start a keyring daemon on it. Tests that change
// DBUS_SESSION_BUS_ADDRESS put it back at their end, since it belongs to the whole process. POSIX
// leaves it to the program to declare environ, which Spawn passes to children that get no
// environment of their own.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Long and distinctive, so finding it in a file's bytes means that the secret itself was written
// there.
constexpr const char* kToken = "s3ssion-t0ken-never-in-the-clear";

// Reads the raw bytes; a file that cannot be opened gives an empty string.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns only the permission bits, or 0 when the file cannot be examined, so a missing file never
// passes for 0600.
unsigned Mode(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// `closed`: the other end of the pipe given as standard input or output, which the child must not hold.
pid_t Spawn(std::vector<std::string> args, const std::vector<std::string>& env, int in, int out, int closed) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they are added. A child that kept the write end of its own
    // input pipe would never see end of input, even after the parent closed its copy.
    if (closed >= 0) posix_spawn_file_actions_addclose(&actions, closed);
    if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    std::vector<char*> argv, envp;
    // The argument array needs writable char pointers. They point into args, and later into
    // envCopy, which both outlive the spawn call and are not changed after this.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = env;
    for (auto& e : envCopy) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp returns an error number instead of setting errno. On failure pid is put back to
    // -1, the value Stop() ignores.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.empty() ? environ : envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Stop(pid_t pid) {
    // The guard matters: kill() with -1 signals every process the user may signal, and with 0 the
    // test's own process group.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    // Waiting reaps the child and makes sure it has ended before the caller goes on.
    waitpid(pid, &status, 0);
}

TEST(FileSecretStoreTest, KeepsSecretsSealedInFilesOnlyTheUserReads) {
    engine::testing::TempDir dir;
    // The test creates neither folder; that is left to the store, and the 0700 check on keys
    // relies on it.
    const fs::path account = fs::path(dir.path()) / "Account";
    const fs::path keys = fs::path(dir.path()) / "DesktopKeys";
    platform::FileSecretStore store(account.string(), keys.string());
    EXPECT_FALSE(store.Get("session")) << "nothing kept yet";
    EXPECT_TRUE(store.Remove("session")) << "removing nothing is fine";

    ASSERT_TRUE(store.Set("session", kToken));
    ASSERT_TRUE(store.Set("other", "second"));
    EXPECT_EQ(store.Get("session").value_or(""), kToken);
    EXPECT_EQ(store.path(), (account / platform::FileSecretStore::kFileName).string());
    EXPECT_EQ(Mode(store.path()), 0600u);
    EXPECT_EQ(Mode(store.keyPath()), 0600u);
    EXPECT_EQ(Mode(keys), 0700u);
    EXPECT_FALSE(fs::path(store.keyPath()).string().starts_with(account.string())) << "the key lives apart";
    // Walks the whole temporary folder, so the key file and anything else left behind are searched
    // as well as the secrets file.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(FileText(entry.path()).find(kToken), std::string::npos)
                << entry.path() << " holds the token";
        }
    }

    // A later run reads what an earlier one kept.
    platform::FileSecretStore again(account.string(), keys.string());
    EXPECT_EQ(again.Get("session").value_or(""), kToken);
    ASSERT_TRUE(again.Remove("session"));
    // The removal went through the other store object, so this one must look at the file again and
    // not answer from memory.
    EXPECT_FALSE(store.Get("session"));
    EXPECT_EQ(store.Get("other").value_or(""), "second");
    EXPECT_EQ(Mode(store.path()), 0600u) << "still private after a rewrite";

    // A sealed value moved under another key, or a lost key, opens nothing.
    std::string text = FileText(store.path());
    // Key names stand readable in the file while their values are sealed. Both quoted names are 7
    // characters long, so the replacement changes the name and leaves the sealed value as it was.
    const size_t at = text.find("\"other\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 7, "\"moved\"");
    std::ofstream(store.path(), std::ios::binary | std::ios::trunc) << text;
    EXPECT_FALSE(store.Get("moved"));
    // A fresh value under the present key, so the deleted key file is what makes the last read
    // fail.
    ASSERT_TRUE(store.Set("kept", "value"));
    fs::remove(store.keyPath());
    EXPECT_FALSE(store.Get("kept"));
}

TEST(FileSecretStoreTest, WithoutASessionBusTheFileIsChosen) {
    engine::testing::TempDir dir;
    const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied because changing the environment may invalidate the pointer from getenv(); previous
    // then serves only to tell whether the variable was set.
    const std::string kept = previous ? previous : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_FALSE(platform::SessionBusOffersSecretService());
    auto store =
        platform::MakeDesktopSecretStore({dir.path() + "/Account", dir.path() + "/Keys", dir.path()});
    EXPECT_NE(dynamic_cast<platform::FileSecretStore*>(store.get()), nullptr);
    if (previous) ::setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), 1);
}

// A session bus and a keyring daemon of the test's own, with a fresh login keyring in the folder.
class PrivateKeyring {
public:
    // A step that fails returns early and leaves address() empty or started() false, which the
    // test asserts on separately.
    explicit PrivateKeyring(const std::string& dir) {
        const std::string config = dir + "/bus.conf";
        // The temporary stream closes at the end of this statement, so the configuration is
        // complete before the daemon reads it. With unix:dir= the bus picks its own socket name in
        // the folder, which is why the address has to be read back.
        std::ofstream(config)
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:dir="
            << dir
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
               "<allow own=\"*\"/></policy></busconfig>\n";
        int out[2];
        if (pipe(out) != 0) return;
        // With --nofork the spawned pid stays the daemon's own, so Stop() reaches it.
        bus_ = Spawn({"dbus-daemon", "--config-file=" + config, "--nofork", "--print-address"}, {}, -1,
                     out[1], out[0]);
        // While the parent held this end open, the read below would never see end of file if the
        // daemon died without printing an address.
        close(out[1]);
        char c;
        while (bus_ > 0 && read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
        close(out[0]);
        if (address_.empty()) return;
        for (const char* sub : {"/run", "/data", "/home"}) fs::create_directories(dir + sub);
        // The XDG runtime directory has to be accessible to its owner only.
        fs::permissions(dir + "/run", fs::perms::owner_all);
        int in[2];
        if (pipe(in) != 0) return;
        // This environment replaces the inherited one, so PATH is passed on explicitly and the
        // home and data folders keep the daemon away from the user's real keyrings.
        keyring_ = Spawn({"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"},
                         {"PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"),
                          "DBUS_SESSION_BUS_ADDRESS=" + address_, "HOME=" + dir + "/home",
                          "XDG_DATA_HOME=" + dir + "/data", "XDG_RUNTIME_DIR=" + dir + "/run"},
                         in[0], -1, in[1]);
        close(in[0]);
        // The login keyring's password, then the end of its input.
        [[maybe_unused]] const ssize_t n = write(in[1], "test-password", 13);
        close(in[1]);
    }
    // The keyring daemon is a client of the bus, so it stops first.
    ~PrivateKeyring() {
        Stop(keyring_);
        Stop(bus_);
    }
    const std::string& address() const { return address_; }
    // Tells only that the process was spawned; its service may not be on the bus yet.
    bool started() const { return keyring_ > 0; }

private:
    pid_t bus_ = -1;
    pid_t keyring_ = -1;
    std::string address_;
};

TEST(KeyringSecretStoreTest, TheKeyringKeepsTheSecretWhenTheSessionBusOffersIt) {
    engine::testing::TempDir dir;
    // Declared after dir, so the daemons are stopped before the folder they use is destroyed.
    PrivateKeyring keyring(dir.path());
    ASSERT_FALSE(keyring.address().empty()) << "dbus-daemon did not start";
    ASSERT_TRUE(keyring.started()) << "gnome-keyring-daemon did not start";
    const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string kept = previous ? previous : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", keyring.address().c_str(), 1);
    // The daemon takes its name on the bus a moment after it starts.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!platform::SessionBusOffersSecretService() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The loop also ends when its 20 seconds run out, so the service is checked once more.
    ASSERT_TRUE(platform::SessionBusOffersSecretService());

    const fs::path account = fs::path(dir.path()) / "Account";
    // The last setting separates one data folder's items from another's, as otherFolder shows
    // below.
    auto store = platform::MakeDesktopSecretStore({account.string(), dir.path() + "/Keys", "/saves/one"});
    ASSERT_NE(dynamic_cast<platform::KeyringSecretStore*>(store.get()), nullptr);
    EXPECT_FALSE(store->Get("session"));
    ASSERT_TRUE(store->Set("session", kToken));
    EXPECT_EQ(store->Get("session").value_or(""), kToken);
    EXPECT_TRUE(store->Set("session", "replaced"));
    EXPECT_EQ(store->Get("session").value_or(""), "replaced") << "one item per key";
    EXPECT_FALSE(fs::exists(account)) << "no file beside the keyring";
    platform::KeyringSecretStore otherFolder("/saves/two");
    EXPECT_FALSE(otherFolder.Get("session")) << "another data folder's session stays apart";
    ASSERT_TRUE(otherFolder.Set("session", "theirs"));
    // Both folders now hold an item named session, and writing the second must not have replaced
    // the first.
    EXPECT_EQ(store->Get("session").value_or(""), "replaced");
    EXPECT_TRUE(otherFolder.Remove("session"));
    EXPECT_TRUE(store->Remove("session"));
    EXPECT_FALSE(store->Get("session"));
    // Decided by previous and not by kept, since a variable set to an empty string differs from
    // one that is not set.
    if (previous)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
