// Lists what each translated text table lacks against L_EN.txt: missing lines (with the
// English text to translate), headers out of place, placeholders or plural blocks lost.
// Usage: tuppino_tables [FOLDER]   (FOLDER defaults to assets/Localization)
// Exit status 0 when every table present matches, 1 otherwise, 2 when L_EN.txt cannot be read.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "localization/Localization.h"
#include "localization/TableCheck.h"

namespace {

bool Read(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/Localization";
    std::string english;
    if (!Read(folder / "L_EN.txt", english)) {
        std::cerr << "cannot read " << (folder / "L_EN.txt") << "\n";
        return 2;
    }
    bool clean = true;
    for (int lang = 1; lang < Localization::langCount; ++lang) {
        const std::string name = Localization::FileName(lang);
        std::string text;
        if (!Read(folder / (name + ".txt"), text)) {
            std::cout << name << ": no table (the game shows English)\n";
            clean = false;
            continue;
        }
        const std::vector<TableProblem> problems = CompareTables(english, text);
        std::cout << name << ": "
                  << (problems.empty() ? "matches L_EN" : std::to_string(problems.size()) + " to fix")
                  << "\n";
        for (const TableProblem& p : problems)
            std::cout << "  line " << p.line << (p.section.empty() ? "" : " [" + p.section + "]") << ": "
                      << p.what << "\n";
        clean = clean && problems.empty();
    }
    return clean ? 0 : 1;
}
