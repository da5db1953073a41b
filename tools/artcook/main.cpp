// tuppino_artcook --cache DIR --out DIR [--jobs N] [--groups FILE] ROOT...
// Rasterises the SVG files below each ROOT and packs them into the atlas in --out.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Cook.h"

int main(int argc, char** argv) {
    artcook::CookOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--cache" && hasValue)
            options.cacheDir = argv[++i];
        else if (arg == "--out" && hasValue)
            options.outDir = argv[++i];
        else if (arg == "--groups" && hasValue)
            options.groupsFile = argv[++i];
        else if (arg == "--jobs" && hasValue)
            options.jobs = std::atoi(argv[++i]);
        else if (arg.starts_with("--")) {
            std::fprintf(stderr, "artcook: unknown or incomplete option %s\n", arg.c_str());
            return 2;
        } else
            options.roots.push_back(arg);
    }
    if (options.cacheDir.empty() || options.outDir.empty() || options.roots.empty()) {
        std::fprintf(stderr, "usage: tuppino_artcook --cache DIR --out DIR [--jobs N] [--groups FILE] ROOT...\n");
        return 2;
    }
    return artcook::Cook(options);
}
