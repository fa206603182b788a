// The tessavel executable: parses the command line and runs the frame loop.
#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace {

struct Options {
    bool headless = false;
    int frames = 0;  // 0: until the window closes or the process is stopped
    std::string dataDir;
};

void PrintUsage(std::FILE* out) {
    std::fputs(
        "usage: tessavel [--headless] [--frames N] [--data-dir DIR]\n"
        "  --headless      run without a window\n"
        "  --frames N      stop after N frames (N >= 1)\n"
        "  --data-dir DIR  folder for save files (default: $XDG_DATA_HOME/tessavel)\n"
        "  --help          show this text\n",
        out);
}

std::optional<int> ParsePositive(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

// Returns the options, or an exit code when the program should stop at once.
std::variant<Options, int> ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            auto v = value();
            auto n = v ? ParsePositive(*v) : std::nullopt;
            if (!n) {
                std::fprintf(stderr, "tessavel: --frames needs a whole number of at least 1\n");
                PrintUsage(stderr);
                return 2;
            }
            o.frames = *n;
        } else if (arg == "--data-dir") {
            auto v = value();
            if (!v || v->empty()) {
                std::fprintf(stderr, "tessavel: --data-dir needs a folder\n");
                PrintUsage(stderr);
                return 2;
            }
            o.dataDir = std::string(*v);
        } else {
            std::fprintf(stderr, "tessavel: unknown argument '%.*s'\n", static_cast<int>(arg.size()), arg.data());
            PrintUsage(stderr);
            return 2;
        }
    }
    return o;
}

std::string DefaultDataDir() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "tessavel").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "tessavel").string();
    return (fs::current_path() / "tessavel-data").string();
}

// A plain window until the renderer takes over: it shows the clear colour and closes on request.
class Window {
public:
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        window_ = SDL_CreateWindow("Tessavel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) return false;
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        return renderer_ != nullptr;
    }
    void Frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) engine::Application::Instance().Quit(0);
        SDL_SetRenderDrawColor(renderer_, 246, 238, 226, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
    }
    ~Window() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    auto parsed = ParseArgs(argc, argv);
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    Options opts = std::get<Options>(parsed);

    std::string dataDir = opts.dataDir.empty() ? DefaultDataDir() : opts.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "tessavel: cannot use data folder '%s': %s\n", dataDir.c_str(), ec.message().c_str());
        return 1;
    }

    engine::Application& app = engine::Application::Instance();
    app.SetPersistentDataPath(dataDir);
    app.SetHeadless(opts.headless);

    std::optional<Window> window;
    if (!opts.headless) {
        window.emplace();
        if (!window->Open()) {
            engine::Debug::LogWarning(std::string("no window could be opened (") + SDL_GetError() +
                                      "); running headless");
            window.reset();
            app.SetHeadless(true);
        } else {
            app.AddFrameHook(engine::FramePhase::Render, [&window] { window->Frame(); });
        }
    }
    if (app.isHeadless() && opts.frames > 0) app.SetTargetFrameRate(0);

    int code = app.Run(opts.frames);
    window.reset();
    SDL_Quit();
    return code;
}
