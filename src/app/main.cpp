// The game's entry point: reads the command line, then runs the window loop, a headless
// run, or the automation harness.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/Harness.h"
#include "app/WindowRun.h"
#include "engine/Renderer.h"
#include "engine/Log.h"
#include "platform/os/LogFile.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// Headless without a script: run for a while at the fixed step, writing a picture a second.
int RunHeadless(GameHost& host, const CommandLine& cmd) {
    double limit = cmd.runSeconds > 0 ? cmd.runSeconds : 10;
    std::error_code ec;
    if (!cmd.shots.empty() && !std::filesystem::create_directories(cmd.shots, ec) && ec) {
        std::fprintf(stderr, "tuppino: --shots: cannot make %s (%s)\n", cmd.shots.c_str(),
                     ec.message().c_str());
        return 1;
    }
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

// The run the command line asks for; its exit status.
int Run(GameHost& host, const CommandLine& cmd) {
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
    // A windowed game keeps the console quiet: diagnostics, and whatever the video and sound
    // libraries print, go to the log file. Headless runs are tools and keep stderr.
    if (!cmd.headless && !cmd.verbose && !plat::LogFile::Open(plat::StateFolder()))
        std::fprintf(stderr, "tuppino: cannot write the log in %s; logging here\n",
                     plat::StateFolder().c_str());
    // A headless run prints only its answers: the game's own log lines stay in memory, where
    // the harness's `log` reads them, unless --verbose asks for them on stderr.
    if (cmd.headless && !cmd.verbose) eng::Log::SetSink([](const std::string&) {});
    GameHost host(cmd);
    std::string error;
    if (!host.Start(error)) {
        plat::LogFile::Console("tuppino: " + error);
        return 1;
    }
    int status = Run(host, cmd);
    if (const std::string& failure = host.platform().failure(); !failure.empty()) {
        std::fprintf(stderr, "tuppino: %s\n", failure.c_str());
        return 1;
    }
    return status;
}
