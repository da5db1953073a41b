#pragma once
// The whole game in this process, as `tuppino --headless` starts it.
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameHost.h"

// The host for `tuppino --headless --seed SEED --size SIZE --data-dir DATA [MORE...]`, not started yet.
inline std::unique_ptr<GameHost> HeadlessHost(const std::string& seed, const std::string& size,
                                              const std::string& data, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{"tuppino", "--headless", "--seed", seed, "--size", size, "--data-dir", data};
    args.insert(args.end(), more.begin(), more.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return std::make_unique<GameHost>(CommandLine::Parse(int(argv.size()), argv.data()));
}
