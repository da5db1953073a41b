// The shipped executable as a player starts it, each run a process of its own on a fresh
// save: from process start to its first drawn frame and to the main screen ready, and ten
// rounds of the bot headless without pictures (its high-water resident size, and how many
// game seconds it plays per wall second).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A running executable with its stdin and stdout piped to us.
class Child {
  public:
    explicit Child(std::vector<std::string> args) {
        data_ =
            std::filesystem::temp_directory_path() / ("tuppino_bench_process_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        args.insert(args.begin(), {TUPPINO_EXE, "--headless", "--data-dir", data_.string()});
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&fa, fd);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, TUPPINO_EXE, &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~Child() {
        Finish();
        std::filesystem::remove_all(data_);
    }
    bool ok() const { return pid_ > 0 && to_ && from_; }
    // The running game's own high-water resident size so far, in MB (0 when unknown).
    double PeakResident() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string key; status >> key;)
            if (key == "VmHWM:") {
                double kb = 0;
                status >> kb;
                return kb / 1024;
            }
        return 0;
    }
    void Send(const std::string& line) {
        std::fputs((line + "\n").c_str(), to_);
        std::fflush(to_);
    }
    // One line of output (without its newline); false at the end.
    bool Read(std::string& line) {
        line.clear();
        char buf[1 << 16];
        while (std::fgets(buf, sizeof buf, from_)) {
            line += buf;
            if (line.back() == '\n') {
                line.pop_back();
                return true;
            }
        }
        return !line.empty();
    }
    // Waits for the exit; the high-water resident size of the process, in MB.
    double Finish() {
        if (to_) std::fclose(to_), to_ = nullptr;
        if (from_) std::fclose(from_), from_ = nullptr;
        if (pid_ <= 0) return 0;
        int status = 0;
        rusage ru{};
        wait4(pid_, &status, 0, &ru);
        pid_ = -1;
        return double(ru.ru_maxrss) / 1024;
    }

  private:
    std::filesystem::path data_;
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

double Since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// From spawning the executable to the answer after its first frame, drawn as on a screen.
void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto t0 = Clock::now();
        Child game({"--seed", "1", "--draw-every-frame", "--drive"});
        if (!game.ok()) return state.SkipWithError("the executable did not start");
        game.Send("frames 1");
        std::string line;
        if (!game.Read(line)) return state.SkipWithError("no answer to the first frame");
        state.SetIterationTime(Since(t0));
        game.Send("quit");
    }
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// From spawning the executable until the game controller has started on the main screen's
// save. Not drawn, so the loading curtain's fixed two seconds cost only their logic.
void BM_MainReady(benchmark::State& state) {
    for (auto _ : state) {
        auto t0 = Clock::now();
        Child game({"--seed", "1", "--drive"});
        if (!game.ok()) return state.SkipWithError("the executable did not start");
        std::string line;
        bool ready = false;
        for (int step = 0; step < 600 && !ready; ++step) {
            game.Send("frames 6");
            game.Send("state");
            if (!game.Read(line) || !game.Read(line)) return state.SkipWithError("the executable stopped");
            auto j = nlohmann::json::parse(line, nullptr, false);
            ready = !j.is_discarded() && j["state"]["save"].contains("coins") &&
                    j["state"]["game"].value("status", "") == "main";
        }
        if (!ready) return state.SkipWithError("the main screen never got ready");
        state.SetIterationTime(Since(t0));
        game.Send("quit");
    }
}
BENCHMARK(BM_MainReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Ten bot rounds headless without pictures, as `--autoplay 10` ships.
void BM_BotTenRounds(benchmark::State& state) {
    for (auto _ : state) {
        auto t0 = Clock::now();
        Child game({"--seed", "3", "--autoplay", "10"});
        if (!game.ok()) return state.SkipWithError("the executable did not start");
        std::string line;
        double gameSeconds = 0, resident = 0;
        while (game.Read(line)) {
            std::sscanf(line.c_str(), "game time %lf s", &gameSeconds);
            std::sscanf(line.c_str(), "peak resident %lf MB", &resident);
        }
        // The game's own high-water mark: what wait4 reports also counts the copy of this
        // benchmark process the child was forked from, before it became the game.
        double wall = Since(t0), exited = game.Finish(), peak = resident > 0 ? resident : exited;
        if (gameSeconds <= 0) return state.SkipWithError("the bot did not finish its rounds");
        state.SetIterationTime(wall);
        state.counters["peak_MB"] = peak;
        state.counters["game_per_wall"] = gameSeconds / wall;
    }
}
BENCHMARK(BM_BotTenRounds)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A returning player opens the skins panel and pages through every page of it, each frame
// drawn as on a screen (the skins' atlas pages decode as their tiles show), and opens a
// skin's detail popup: the game's high-water resident size after that.
void BM_SkinsPagesPeak(benchmark::State& state) {
    const int pages = 7;  // 55 skins and the no-skin tile, eight a page
    const std::string pager = "/Canvas/SafeArea/MainHUD/Bottom/Strip/Content/SkinsPanel/Pages";
    for (auto _ : state) {
        auto t0 = Clock::now();
        Child game({"--seed", "3", "--draw-every-frame", "--drive"});
        if (!game.ok()) return state.SkipWithError("the executable did not start");
        std::vector<std::string> script{
            "wait 2.6", "set ordersCompleted 20",  "wait 4", "press SpecialEventController.Close",
            "wait 3",   "press GameControl.Skins", "wait 1"};
        for (int p = 1; p < pages; ++p)
            script.insert(script.end(), {"drag " + pager + " -300 0", "wait 0.6"});
        // Back a page to the last set's gem skin (tile 40), for its popup.
        script.insert(script.end(), {"drag " + pager + " 300 0", "wait 0.6", "press SkinPanel.Button 40",
                                     "wait 1", "state"});
        std::string line;
        for (const std::string& command : script) {
            game.Send(command);
            if (!game.Read(line)) return state.SkipWithError("the executable stopped");
        }
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || j["state"]["skins"].value("page", -1) != pages - 2 ||
            j["state"]["skins"]["popup"].is_null())
            return state.SkipWithError("the skins panel did not page through and open the popup");
        state.counters["peak_MB"] = game.PeakResident();
        state.SetIterationTime(Since(t0));
        game.Send("quit");
    }
}
BENCHMARK(BM_SkinsPagesPeak)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
