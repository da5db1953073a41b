// The game's entry point: reads the command line, then runs the window loop, a headless
// run, or the automation harness.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/Harness.h"

namespace {

int RunWindow(GameHost& host) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!host.QuitRequested()) {
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        host.Frame(dt);
    }
    return 0;
}

// Headless without a script: run for a while at the fixed step, writing a picture a second.
int RunHeadless(GameHost& host, const CommandLine& cmd) {
    double limit = cmd.runSeconds > 0 ? cmd.runSeconds : 10;
    if (!cmd.shots.empty()) std::filesystem::create_directories(cmd.shots);
    int frames = int(limit / GameHost::kFixedStep), shot = 0;
    for (int f = 1; f <= frames && !host.QuitRequested(); ++f) {
        host.Frame(GameHost::kFixedStep);
        if (!cmd.shots.empty() && f % 60 == 0) {
            char name[64];
            std::snprintf(name, sizeof name, "/shot_%03d.png", ++shot);
            host.SaveScreenshot(cmd.shots + name);
        }
    }
    if (shot) std::printf("wrote %d screenshots to %s\n", shot, cmd.shots.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cmd = CommandLine::Parse(argc, argv);
    if (!cmd.error.empty()) {
        std::fprintf(stderr, "tuppino: %s\n\n%s", cmd.error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cmd.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (cmd.version) {
        std::printf("tuppino %s\n", TUPPINO_VERSION);
        return 0;
    }
    GameHost host(cmd);
    std::string error;
    if (!host.Start(error)) {
        std::fprintf(stderr, "tuppino: %s\n", error.c_str());
        return 1;
    }
    if (!cmd.script.empty()) {
        std::ifstream in(cmd.script);
        if (!in) {
            std::fprintf(stderr, "tuppino: cannot read %s\n", cmd.script.c_str());
            return 1;
        }
        Harness h(host);
        return h.RunStream(in, std::cout, true);
    }
    if (cmd.autoplay > 0) {
        Harness h(host);
        return Autoplay(host, h, cmd.shots).Run(cmd.autoplay, std::cout);
    }
    if (cmd.drive) {
        Harness h(host);
        return h.RunStream(std::cin, std::cout, false);
    }
    return cmd.headless ? RunHeadless(host, cmd) : RunWindow(host);
}
