#pragma once
#include <optional>
#include <string>

#include "engine/Math.h"

// What the command line asks of a run.
struct CommandLine {
    bool headless = false;
    bool drawEveryFrame = false;  // headless: draw each frame, not only when a picture is due
    eng::Vec2i size{540, 960};
    std::string dataDir;
    std::string assetDir;
    std::optional<unsigned long long> seed;
    std::string clock;        // ISO instant for a fixed, harness-driven clock
    bool desktopNotifications = false;  // headless: reminders on the session bus's notification service
    std::string script;       // harness commands from a file
    bool drive = false;       // harness commands from stdin
    int autoplay = 0;
    std::string audioOut;     // WAV of everything the game played (headless)
    std::string shots;        // folder for periodic screenshots of a headless run
    double runSeconds = 0;    // headless: stop after this much game time (0: until quit)
    int safeTop = 0, safeBottom = 0;
    std::string studioHost;   // replaces the studio web service's host of the settings file
    bool fullscreen = false;  // window: start full screen (F11 toggles)
    bool verbose = false;     // window: diagnostics on the console instead of the log file
    bool help = false, version = false;
    std::string error;        // set when the arguments are wrong

    static CommandLine Parse(int argc, char** argv);
    static const char* Usage();
};
