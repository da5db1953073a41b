/*
 * Turns the program's arguments into a CommandLine value in one pass from left to right, and holds
 * the help text. Nothing is printed and no exception is thrown for a bad option: the first problem
 * is put into the error field as a sentence and ends the pass, so a caller has to look at error
 * before using the other fields. Numbers go through the range-checked parsers, while paths, the
 * clock and the host are stored as given.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "app/Numbers.h"

// The text is written by hand, so an option added to Parse, or a changed default or range, has to
// be changed here too.
const char* CommandLine::Usage() {
    return "Usage: tuppino [options]\n"
           "  --headless            run without a window (offscreen renderer, fixed 1/60 s steps)\n"
           "  --draw-every-frame    headless: draw every frame, as a window does (default: for pictures)\n"
           "  --size WxH            screen size in pixels (default 540x960)\n"
           "  --data-dir DIR        where the save lives (default $XDG_DATA_HOME/tuppino)\n"
           "  --assets DIR          cooked assets folder (default: ../share/tuppino beside the binary)\n"
           "  --seed N              seed of the random source\n"
           "  --clock ISO           start the clock at this instant, e.g. 2026-12-23T10:30:00+01:00\n"
           "  --desktop-notifications  headless: show reminders on the desktop's notification service,\n"
           "                        as a window does (by default a headless run only records them)\n"
           "  --script FILE         run harness commands from FILE (headless)\n"
           "  --drive               read harness commands from stdin, answer JSON lines on stdout\n"
           "  --autoplay N          let the bot play N rounds and print a summary\n"
           "  --audio-out FILE      write everything played to a WAV file (headless)\n"
           "  --shots DIR           headless: write a screenshot every second to DIR\n"
           "  --run-seconds S       headless: stop after S seconds of game time\n"
           "  --safe-top PX, --safe-bottom PX   pretend a notch and a home bar\n"
           "  --studio-host URL     the studio's web service at URL (default: assets/services/studio.json)\n"
           "  --fullscreen          start full screen (F11 switches)\n"
           "  --verbose             diagnostics on the console instead of $XDG_STATE_HOME/tuppino/tuppino.log\n"
           "                        (headless: instead of only in memory, for the harness's log)\n"
           "  --help, --version\n";
}

namespace {
// The top of the signed range, used for the seed; with a minimum of 0 the later cast to unsigned
// changes no value.
constexpr long long kMaxWhole = std::numeric_limits<long long>::max();
}  // namespace

// Reads argv from index 1 up to argc and never looks for a closing null, so a caller may pass a
// plain array of argc pointers. When an option is repeated, the last one wins.
CommandLine CommandLine::Parse(int argc, char** argv) {
    CommandLine c;
    // Takes the argument after the option and moves the loop's own index past it. For "--seed 7"
    // at i = 1 it returns "7" and leaves i at 2, so the loop goes on at 3. At the end of the list
    // it sets the error and returns null, which is why each use tests the result before storing
    // it.
    auto need = [&](int& i) -> const char* {
        if (i + 1 >= argc) {
            c.error = std::string(argv[i]) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    // On a bad number it returns the minimum, only so that the field gets some value; the error
    // set beside it is what counts.
    auto number = [&](const char* v, const char* what, long long min, long long max) -> long long {
        auto n = ParseWhole(v, min, max);
        if (!n)
            c.error = std::string(what) + " expects a whole number from " + std::to_string(min) + " to " +
                      std::to_string(max) + ", got \"" + v + "\"";
        return n.value_or(min);
    };
    // The test of error stops the loop after the first problem, so a later one cannot overwrite
    // its message.
    for (int i = 1; i < argc && c.error.empty(); ++i) {
        std::string a = argv[i];
        const char* v = nullptr;
        if (a == "--headless") c.headless = true;
        else if (a == "--drive") c.drive = true;
        else if (a == "--draw-every-frame") c.drawEveryFrame = true;
        else if (a == "--help" || a == "-h") c.help = true;
        else if (a == "--version") c.version = true;
        else if (a == "--fullscreen") c.fullscreen = true;
        else if (a == "--verbose") c.verbose = true;
        else if (a == "--desktop-notifications") c.desktopNotifications = true;
        else if (a == "--size") {
            if ((v = need(i))) {
                std::string_view text = v;
                size_t x = text.find('x');
                // "540x960" splits at index 3 into 540 and 960. Without an x both halves stay
                // empty, so a missing separator and a side outside 64 to 8192 end in the same
                // message.
                auto w = x == text.npos ? std::nullopt : ParseWhole(text.substr(0, x), 64, 8192);
                auto h = x == text.npos ? std::nullopt : ParseWhole(text.substr(x + 1), 64, 8192);
                if (!w || !h) c.error = "--size expects WxH from 64 to 8192 each, for example 540x960";
                c.size = {int(w.value_or(0)), int(h.value_or(0))};
            }
        } else if (a == "--data-dir") { if ((v = need(i))) c.dataDir = v; }
        else if (a == "--assets") { if ((v = need(i))) c.assetDir = v; }
        else if (a == "--seed") { if ((v = need(i))) c.seed = (unsigned long long)number(v, "--seed", 0, kMaxWhole); }
        else if (a == "--clock") { if ((v = need(i))) c.clock = v; }
        else if (a == "--script") { if ((v = need(i))) c.script = v; }
        else if (a == "--autoplay") { if ((v = need(i))) c.autoplay = int(number(v, "--autoplay", 1, 1000000)); }
        else if (a == "--audio-out") { if ((v = need(i))) c.audioOut = v; }
        else if (a == "--shots") { if ((v = need(i))) c.shots = v; }
        else if (a == "--run-seconds") {
            if ((v = need(i))) {
                // A failed parse becomes 0, and 0 is itself refused, so the one test below covers
                // text that is no number, values out of range and zero.
                c.runSeconds = ParseReal(v, 0, 1e6).value_or(0);
                if (c.runSeconds <= 0) c.error = "--run-seconds expects a positive number up to 1000000";
            }
        } else if (a == "--safe-top") { if ((v = need(i))) c.safeTop = int(number(v, "--safe-top", 0, 4096)); }
        else if (a == "--safe-bottom") { if ((v = need(i))) c.safeBottom = int(number(v, "--safe-bottom", 0, 4096)); }
        else if (a == "--studio-host") { if ((v = need(i))) c.studioHost = v; }
        else c.error = "unknown option " + a;
    }
    // Scripts, driving from stdin and audio capture imply a headless run. This waits until the
    // loop is over so that the order of the options does not matter.
    if (c.error.empty() && (!c.script.empty() || c.drive || !c.audioOut.empty())) c.headless = true;
    if (c.error.empty() && !c.script.empty() && c.drive) c.error = "--script and --drive cannot be combined";
    return c;
}
