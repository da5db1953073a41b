/*
 * Checks a translated table against the English one line by line and returns the differences as a
 * list of problems. CompareTables walks the English lines, tracking the current section from its
 * headers, and compares the translated line with the same index. Headers must match exactly, while
 * entries are compared by emptiness, placeholders and plural blocks. One entry can yield several
 * problems.
 */
#include "localization/TableCheck.h"

#include <algorithm>
#include <regex>

#include "localization/Localization.h"

namespace {

bool IsHeader(const std::string& line) {
    // Searching backwards from position 0 can match at the start of the line and nowhere else.
    return line.rfind("##", 0) == 0;
}

std::vector<std::string> Placeholders(const std::string& text) {
    // The match cannot contain another brace, so "{a{b}" yields "{b}". The expression is static
    // because building a regex is costly.
    static const std::regex token(R"(\{[^{}]*\})");
    std::vector<std::string> found;
    for (std::sregex_iterator m(text.begin(), text.end(), token), end; m != end; ++m)
        found.push_back(m->str());
    // Sorting lets a translation reorder its placeholders. Repeats are kept, so "{0} {0}" differs
    // from "{0}".
    std::sort(found.begin(), found.end());
    return found;
}

// Blocks as the game resolves them: "#" opens, the next "#" closes, and the block counts
// when it holds a "|".
int PluralBlocks(const std::string& text) {
    int blocks = 0;
    for (size_t open = text.find('#'); open != std::string::npos;) {
        size_t close = text.find('#', open + 1);
        if (close == std::string::npos) break;
        // With no "|" left, find returns npos, the largest size_t, which is not below close. In
        // "#a|b# c #d#" the first block counts and the second does not, giving 1.
        if (text.find('|', open) < close) ++blocks;
        open = text.find('#', close + 1);
    }
    return blocks;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : " ") + s;
    return out.empty() ? "none" : out;
}

}  // namespace

std::vector<TableProblem> CompareTables(const std::string& englishText, const std::string& otherText) {
    const std::vector<std::string> english = Localization::Lines(englishText);
    const std::vector<std::string> other = Localization::Lines(otherText);
    std::vector<TableProblem> problems;
    std::string section;
    for (size_t i = 0; i < english.size(); ++i) {
        const int line = int(i) + 1;
        const std::string& en = english[i];
        // Drops the two signs and the character after them, so "## menu" becomes "menu". The clamp
        // is needed because substr throws when the start lies past the end, as it would for a bare
        // "##". This runs before the length check, so a missing header is reported under its own
        // section.
        if (IsHeader(en)) section = en.substr(std::min<size_t>(3, en.size()));
        if (i >= other.size()) {
            problems.push_back({line, section, "missing; English: " + en});
            continue;
        }
        const std::string& text = other[i];
        // A header on either side is enough to come here, which catches a translation whose lines
        // have shifted.
        if (IsHeader(en) || IsHeader(text)) {
            if (text != en)
                problems.push_back({line, section, "\"" + text + "\" where English has \"" + en + "\""});
            continue;
        }
        if (section.empty()) continue;  // the notes
        // The checks below still run, so an empty text whose English has a placeholder is reported
        // twice.
        if (text.empty() != en.empty())
            problems.push_back(
                {line, section, text.empty() ? "empty; English: " + en : "not empty where English is"});
        if (Placeholders(text) != Placeholders(en))
            problems.push_back({line, section,
                                "placeholders " + Joined(Placeholders(text)) + ", English has " +
                                    Joined(Placeholders(en)) + ": " + text});
        if (PluralBlocks(text) != PluralBlocks(en))
            problems.push_back({line, section,
                                std::to_string(PluralBlocks(text)) + " plural blocks, English has " +
                                    std::to_string(PluralBlocks(en)) + ": " + text});
    }
    // Runs when the translation is longer; the line numbers continue past the English table and
    // the section stays the last one seen.
    for (size_t i = english.size(); i < other.size(); ++i)
        problems.push_back({int(i) + 1, section, "past the end of the English table: " + other[i]});
    return problems;
}
