#pragma once
#include <string>
#include <vector>

// What a translated table lacks against the English one. Texts are found by line number,
// so a translation must keep every header on the English line, hold as many lines, and give
// each entry the English entry's placeholders ({x}, {y}, {0}) and as many plural blocks.
// The notes above the first header only have to keep their line count.
struct TableProblem {
    int line;             // 1-based line of the English table
    std::string section;  // the section the line lies in ("" for the notes)
    std::string what;
};

std::vector<TableProblem> CompareTables(const std::string& englishText, const std::string& otherText);
