#pragma once
#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What a headless run of the game's executable printed: its exit status, every line that is a
// JSON object (the harness's answers, however long) and the whole output.
struct HarnessOutput {
    int exitCode = -1;
    std::vector<nlohmann::json> answers;
    std::string output;
};

// Runs `command` (the executable with its options, and any redirection) through the shell.
inline HarnessOutput RunHarness(const std::string& command) {
    HarnessOutput r;
    FILE* p = popen(command.c_str(), "r");
    char buf[1 << 16];
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    r.exitCode = p ? WEXITSTATUS(pclose(p)) : -1;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object()) r.answers.push_back(std::move(j));
    }
    return r;
}

// A new player's first round as scripts play it: the four lessons (two burgers, an extra, a
// shake), each served as it asks; the clock then runs on.
inline const std::vector<std::string> kFirstRoundLessons{"press Cooking.ChooseIngredient 0",
                                                         "press Cooking.ChooseIngredient 7",
                                                         "press Cooking.ChooseIngredient 1",
                                                         "wait 1.7",
                                                         "press Cooking.Extra 1",
                                                         "wait 1.7",
                                                         "press Cooking.Color 0",
                                                         "wait 1.7",
                                                         "press Cooking.ChooseIngredient 0",
                                                         "press Cooking.ChooseIngredient 7",
                                                         "press Cooking.ChooseIngredient 1",
                                                         "press Cooking.Extra 1",
                                                         "press Cooking.Color 0"};

// Script lines one after another.
inline std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Writes `lines` as a script into `dir` and runs the headless game on it, its save in
// `dir`/data, with `options` (seed, size, clock ...). One answer per line.
inline std::vector<nlohmann::json> RunScriptIn(const std::filesystem::path& dir,
                                               const std::vector<std::string>& lines,
                                               const std::string& options) {
    std::filesystem::create_directories(dir);
    std::ofstream script(dir / "script.txt");
    for (const std::string& l : lines) script << l << "\n";
    script.close();
    return RunHarness(std::string(TUPPINO_EXE) + " --headless " + options + " --data-dir " +
                      (dir / "data").string() + " --script " + (dir / "script.txt").string() + " 2>/dev/null")
        .answers;
}
