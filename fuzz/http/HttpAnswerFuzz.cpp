// Serves arbitrary bytes as the answer of a loopback HTTP server and lets the engine's HttpClient
// read them, so the status line and header reader (and the body handling after them) meet whatever
// a server may send. The first byte picks a request kept in memory or a download to a file; the
// rest is the answer, sent as it stands, then the connection is closed.
//
// Whatever comes: the request ends (no hang), its status is 0 or a number below 1000, it succeeds
// only with a 2xx status, a memory body holds no more than was sent, a header value carries no line
// break and no blank at either end, and a download leaves its file only when it succeeded.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "support/FuzzSupport.h"
#include "support/RawHttpServer.h"

namespace {

namespace fs = std::filesystem;

fuzz_support::RawServer& Server() {
    return fuzz_support::SharedRawServer();
}

engine::HttpClient& Client() {
    static engine::HttpClient* client = new engine::HttpClient(1);
    return *client;
}

const fs::path& Folder() {
    static const fs::path folder = fuzz_support::ScratchFolder("http");
    return folder;
}

bool CleanValue(const std::string& value) {
    if (value.find_first_of("\r\n") != std::string::npos) return false;
    return value.empty() || (value.front() != ' ' && value.front() != '\t' && value.back() != ' ' &&
                             value.back() != '\t');
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"ok.txt", "mHTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Type:  text/plain \t\r\n\r\nhello"},
        {"range.txt",
         "dHTTP/1.1 206 Partial Content\r\nContent-Range: bytes 4-7/8\r\nContent-Length: 4\r\n\r\nabcd"},
        {"interim.txt", "mHTTP/1.1 100 Continue\r\nX-Old: 1\r\n\r\nHTTP/1.1 200 OK\r\nX-New: 2\r\n\r\nbody"},
        {"not_found.txt", "dHTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno!"},
        {"http10.txt", "mHTTP/1.0 200\r\nServer:\r\n: empty name\r\nno colon\r\n\r\nuntil close"},
        {"chunked.txt", "mHTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n"},
        {"bad_code.txt", "mHTTP/1.1 99999999999 Odd\r\nContent-Length: 0\r\n\r\n"},
        {"short.txt", "dHTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"},
        // Answers the fuzzer found the client reading wrong: a bare CR kept inside a header value,
        // a four-digit status taken from curl, and answers without a status read as a success.
        {"bare_cr.txt", "mHTTP/1.1 200 OK\r\nContent-Length: 5\rmHTTP/1.1\nC 10 1"},
        {"four_digits.txt", "dHTTP/21610 . Parts 4-7/8\r\nCon: tent-\n\rabcd"},
        {"no_status.txt", "dHTTP/2 0.1\ndrscd"},
        {"no_status_2.txt", "mHTTP/20n0:-\r\nCte:\nHTTP/n-:00e:\n\r\n o"},
    });
    Server();
    Client();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool download = data[0] % 2 == 0;
    const std::string answer(reinterpret_cast<const char*>(data) + 1, size - 1);
    Server().SetAnswer(answer);
    const std::string url = "http://127.0.0.1:" + std::to_string(Server().port()) + "/answer";
    const fs::path file = Folder() / "answer.bin";
    engine::HttpOptions options;
    options.timeout = std::chrono::milliseconds(5000);
    options.maxBodyBytes = 1 << 20;
    engine::HttpRequestPtr request =
        download ? Client().Download(url, file.string(), options) : Client().Get(url, options);
    if (!Client().WaitAll(std::chrono::seconds(10)) || !request->isDone()) std::abort();

    const long code = request->responseCode();
    if (code < 0 || code > 999) std::abort();
    if (request->succeeded() && (code < 200 || code > 299)) std::abort();
    if (request->body().size() > answer.size()) std::abort();
    for (const char* name : {"Content-Length", "content-type", "Content-Range", "X-New", "X-Old", "Server"})
        if (!CleanValue(request->header(name))) std::abort();
    std::error_code ec;
    if (download) {
        if (fs::exists(file, ec) != request->succeeded()) std::abort();
        if (fs::exists(file.string() + ".part", ec)) std::abort();
        fs::remove(file, ec);
    }
    return 0;
}
