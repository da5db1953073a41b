// Every section and entry the game asks for must exist in every text table. The uses are
// collected from the source tree and the scene data, so the check grows with the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "LocalizationTestFolder.h"
#include "engine/Log.h"
#include "localization/Localization.h"
#include "localization/TableCheck.h"
#include "platform/os/AssetFolder.h"

namespace fs = std::filesystem;

namespace {

// One text the game shows: an entry of a section, a whole section (entry chosen at run time),
// or a line of the whole file (small capitals), optionally said to lie in a section.
struct Use {
    std::string section;
    int entry = -1;  // -1: any entry; the section must exist
    int line = -1;   // a line number of the whole file
    std::string where;
};

// A file that cannot be opened gives an empty string, so an unreadable scene file shows up as a
// parse failure in CollectFromScenes.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Matches the raw text of the sources, so a call inside a comment counts as well. A GetText call
// whose section is a variable adds nothing; its entries are checked only if
// EntriesReachedThroughData lists them.
void CollectFromCode(const fs::path& root, std::vector<Use>& uses) {
    // The entry group is optional: GetText("gameover", 12, false) gives entry 12, while
    // GetText("animal_names", index) still matches and gives -1, so only the section is checked.
    // An empty section name does not match.
    static const std::regex getText(R"re(GetText\(\s*"([^"]+)"\s*(?:,\s*(\d+)\b)?)re");
    static const std::regex capitalized(R"(GetCapitalized\(\s*(\d+)\b)");
    for (const auto& f : fs::recursive_directory_iterator(root)) {
        const std::string ext = f.path().extension().string();
        if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string code = ReadAll(f.path());
        // The iterators point into code, so the file's text has to stay in a named variable while
        // the loops run.
        for (std::sregex_iterator m(code.begin(), code.end(), getText), end; m != end; ++m)
            uses.push_back({(*m)[1], (*m)[2].matched ? std::stoi((*m)[2]) : -1, -1, f.path().string()});
        for (std::sregex_iterator m(code.begin(), code.end(), capitalized), end; m != end; ++m)
            uses.push_back({"", -1, std::stoi((*m)[1]), f.path().string()});
    }
}

// A LocalizedText component in scene data: {"type": "LocalizedText", "index": section,
// "id": entry (or line with "capitalized": true)}, its fields beside "type" or in "properties".
void CollectFromJson(const nlohmann::json& j, const std::string& where, std::vector<Use>& uses) {
    // An object is tested as a component and then all its values are walked, so labels are found
    // at any depth.
    if (j.is_object()) {
        if (j.value("type", "") == "LocalizedText") {
            // contains() has to come first: operator[] on a const object is undefined for a
            // missing key.
            const nlohmann::json& p =
                j.contains("properties") && j["properties"].is_object() ? j["properties"] : j;
            int id = p.value("id", -1);
            std::string index = p.value("index", "");
            if (id >= 0) {
                if (p.value("capitalized", false))
                    uses.push_back({index, -1, id, where});
                else if (index.empty())
                    uses.push_back({"", -1, id, where});
                else
                    uses.push_back({index, id, -1, where});
            }
        }
        for (const auto& [key, value] : j.items()) CollectFromJson(value, where, uses);
    } else if (j.is_array()) {
        for (const auto& value : j) CollectFromJson(value, where, uses);
    }
}

void CollectFromScenes(const fs::path& root, std::vector<Use>& uses) {
    if (!fs::exists(root)) return;
    for (const auto& f : fs::recursive_directory_iterator(root)) {
        if (!f.is_regular_file() || f.path().extension() != ".json") continue;
        // With exceptions off, a malformed file comes back as a discarded value. That is neither
        // object nor array, so it adds no uses and the walk goes on after the recorded failure.
        auto j = nlohmann::json::parse(ReadAll(f.path()), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "scene file does not parse: " << f.path();
        CollectFromJson(j, f.path().string(), uses);
    }
}

// Entries the game reaches through its data (quest tables, chef and restaurant numbers,
// recipe indexes), which no literal call names, and the entries its screens are built on.
std::vector<Use> EntriesReachedThroughData() {
    // Each number is the least count of entries the section must have: 24 asks for entries 0 to
    // 23. A longer section passes, so raise the number when the data starts using more.
    const std::pair<const char*, int> counts[] = {
        {"quests_achievements_new", 24},
        {"shake_flavors", 15},
        {"shake_extras", 2},
        {"burguer_ingredients_tomato", 10},
        {"burguer_ingredients_lettuce", 10},
        {"burguer_ingredients_egg", 10},
        {"burguer_ingredients_bacon", 10},
        {"burguer_ingredients_onion", 10},
        {"extras_nuggets", 10},
        {"extras_muffins", 10},
        {"restaurant_names", 10},
        {"animal_names", 40},
        {"languages", 10},
        {"cloud_messages", 3},
        {"sharetexts", 3},
        {"notifications", 2},
        {"coins_popup", 2},
        {"store_menu", 3},
        {"upgrades_panel", 6},
        {"skin_popup", 6},
        {"new_skin_popup", 2},
        {"special_event", 4},
        {"options_menu", 8},
        {"gameover", 13},
        {"clienchefs", 2},
        {"main_menu", 5},
        {"quests_panel", 2},
        {"ingredient_popup", 1},
        {"kitchen_labels", 15},
    };
    std::vector<Use> uses;
    for (const auto& [section, count] : counts)
        for (int e = 0; e < count; ++e) uses.push_back({section, e, -1, "game data"});
    return uses;
}

// Lines of the loaded table from `base` up to the next header.
int SectionLength(int base) {
    int n = 0;
    while (size_t(base + n) <= Localization::texts.size() &&
           Localization::texts[base + n - 1].rfind("##", 0) != 0)
        ++n;
    return n;
}

// The section a line lies in ("" before the first header).
std::string SectionOfLine(int line) {
    std::string found;
    int best = 0;
    for (const auto& [name, base] : Localization::indexes)
        if (base <= line && base > best) best = base, found = name;
    return found;
}

// A failed ASSERT leaves only this function, so one bad use ends its own checks and the caller
// goes on to the next. The range checks are fatal because the lines after them index texts.
void CheckUse(const Use& u, const std::string& table) {
    const std::string at = table + ", used in " + u.where;
    if (u.line >= 0) {
        ASSERT_GE(u.line, 1) << at;
        ASSERT_LE(size_t(u.line), Localization::texts.size()) << "line " << u.line << " past the end: " << at;
        EXPECT_NE(Localization::texts[u.line - 1].rfind("##", 0), 0u)
            << "line " << u.line << " is a header: " << at;
        if (!u.section.empty()) {
            EXPECT_EQ(SectionOfLine(u.line), u.section)
                << "line " << u.line << " moved out of its section: " << at;
        }
        return;
    }
    auto it = Localization::indexes.find(u.section);
    ASSERT_NE(it, Localization::indexes.end()) << "no section \"" << u.section << "\": " << at;
    if (u.entry < 0) return;
    // GetText answers "NOT FOUND" past the end of the table, which is not empty, so the check
    // below could not catch a missing entry by itself.
    ASSERT_LT(u.entry, SectionLength(it->second))
        << "no entry " << u.entry << " in \"" << u.section << "\": " << at;
    EXPECT_FALSE(Localization::GetText(u.section, u.entry).empty())
        << "entry " << u.entry << " of \"" << u.section << "\" is empty: " << at;
}

// Reads the headers from texts because indexes is keyed by name and cannot show a repeat. Capping
// the offset at size() turns a bare "##" into an empty name, where substr(3) would throw.
std::vector<std::string> HeaderNames() {
    std::vector<std::string> names;
    for (const std::string& line : Localization::texts)
        if (line.rfind("##", 0) == 0) names.push_back(line.substr(std::min<size_t>(3, line.size())));
    return names;
}

// Localization and the log keep static state, so both are put back around each test; the empty
// sink swallows log lines meanwhile.
class LocalizationTables : public ::testing::Test {
  protected:
    void SetUp() override {
        Localization::Reset();
        eng::Log::SetSink([](const std::string&) {});
    }
    void TearDown() override {
        Localization::Reset();
        eng::Log::SetSink(nullptr);
        eng::Log::Reset();
    }

    // Loads language `lang` from `assets`; false when that language has no table there.
    static bool Load(const std::string& assets, int lang) {
        // Localization shows English when a language has no table, so without this check such a
        // language would be tested as English under another name.
        if (!fs::exists(fs::path(assets) / "Localization" / (Localization::FileName(lang) + ".txt")))
            return false;
        static std::optional<plat::AssetFolder> reader;  // outlives the binding
        reader.emplace(assets);
        Localization::Bind(&*reader, "English", nullptr);
        // lang is captured by value because the source may be asked again after Load has returned.
        Localization::SetLanguageSource([lang] { return lang; });
        Localization::Initialize();
        return true;
    }
};

TEST_F(LocalizationTables, EveryUsedEntryExistsInEveryTable) {
    const fs::path source = TUPPINO_SOURCE_DIR;
    std::vector<Use> uses = EntriesReachedThroughData();
    CollectFromCode(source / "src", uses);
    CollectFromScenes(source / "assets" / "scenes", uses);

    const std::string assets = (source / "assets").string();
    ASSERT_TRUE(Load(assets, 0)) << "the English table is missing";
    // These are copies, since each later Load can replace the static table they are taken from.
    const std::vector<std::string> englishLines = Localization::texts;
    const std::string englishText = Localization::current;
    const auto englishSections = Localization::indexes;

    // English takes part too: comparing it with itself proves nothing, but the collected uses must
    // exist in it as well.
    for (int lang = 0; lang < Localization::langCount; ++lang) {
        if (lang > 0 && Localization::FileName(lang) == Localization::FileName(0)) continue;
        if (!Load(assets, lang)) continue;
        const std::string table = Localization::FileName(lang);
        SCOPED_TRACE(table);

        std::vector<std::string> names = HeaderNames();
        std::set<std::string> unique(names.begin(), names.end());
        EXPECT_EQ(unique.size(), names.size()) << table << " repeats a section name";
        EXPECT_EQ(unique.count(""), 0u) << table << " has a header without a name";

        for (const Use& u : uses) CheckUse(u, table);

        // Line numbers are shared by every language: same sections, same places, same length.
        EXPECT_EQ(Localization::texts.size(), englishLines.size()) << table;
        EXPECT_EQ(Localization::indexes, englishSections) << table << " places its sections differently";
        for (const TableProblem& p : CompareTables(englishText, Localization::current))
            ADD_FAILURE() << table << " line " << p.line << " [" << p.section << "]: " << p.what;
    }
}

// The checker behind the tables test and tools/tables, on small tables with one fault each.
TEST(TableCheck, NamesWhatATranslationLacks) {
    // The expected line numbers below count in this text: 3 is Play, 4 has the placeholders, 5 the
    // plural block, 6 the second header and 7 Bye.
    const std::string english = "Notes\n## menu\nPlay\nServe {x} {y} shakes\nOne #coin|coins#\n## end\nBye";
    struct Case {
        const char* translation;
        std::vector<std::pair<int, std::string>> expected;  // line and the start of the message
    } cases[] = {
        {"Notas largas\n## menu\nJugar\nSirve {y} {x}\nUna #moneda|monedas#\n## end\nAdiós", {}},
        {"N\n## menu\nJugar\nSirve {x} batidos\nUna #moneda|monedas#\n## end\nAdiós",
         {{4, "placeholders {x}, English has {x} {y}"}}},
        {"N\n## menu\nJugar\nSirve {x} {y}\nUna moneda\n## end\nAdiós", {{5, "0 plural blocks"}}},
        {"N\n## menu\nJugar\n\nUna #moneda|monedas#\n## end\nAdiós",
         {{4, "empty"}, {4, "placeholders none"}}},
        {"N\n## menu\nJugar\nSirve {x} {y}\n## end\nUna #moneda|monedas#\nAdiós\nExtra",
         {{5, "\"## end\" where English has"}, {6, "\"Una"}, {8, "past the end"}}},
        {"N\n## menu\nJugar\nSirve {x} {y}\nUna #moneda|monedas#", {{6, "missing; English: ## end"},
                                                                      {7, "missing; English: Bye"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translation);
        std::vector<TableProblem> problems = CompareTables(english, c.translation);
        ASSERT_EQ(problems.size(), c.expected.size());
        for (size_t i = 0; i < problems.size(); ++i) {
            EXPECT_EQ(problems[i].line, c.expected[i].first);
            EXPECT_EQ(problems[i].what.rfind(c.expected[i].second, 0), 0u) << problems[i].what;
        }
    }
}

// Covers what must be left out as well: a call with a variable section, a label with id -1 and a
// component of another type.
TEST_F(LocalizationTables, CollectsUsesFromCodeAndScenes) {
    LocalizationTestFolder folder;
    const fs::path root = folder.path();
    fs::create_directories(root / "src" / "round");
    fs::create_directories(root / "scenes" / "ui");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the collectors read it.
    std::ofstream(root / "src" / "round" / "Popup.cpp")
        << "title = Localization::GetText(\"gameover\", 12, false);\n"
           "name = Localization::GetText( \"animal_names\" , index);\n"
           "caps = Localization::GetCapitalized(42, 130, false);\n"
           "other = Localization::GetText(section, 3);\n";
    std::ofstream(root / "scenes" / "ui" / "panel.json") << R"({"name": "root", "children": [
        {"name": "title", "components": [{"type": "LocalizedText", "index": "main_menu", "id": 4}]},
        {"name": "caps", "components": [{"type": "LocalizedText", "properties": {"index": "gameover", "id": 30,
                                                                                 "capitalized": true}}]},
        {"name": "off", "components": [{"type": "LocalizedText", "index": "main_menu", "id": -1}]},
        {"name": "plain", "components": [{"type": "Text", "index": "x", "id": 1}]}]})";

    std::vector<Use> uses;
    CollectFromCode(root / "src", uses);
    CollectFromScenes(root / "scenes", uses);

    // Directory order is unspecified, so the uses are compared as a set, without the file each
    // came from.
    std::set<std::tuple<std::string, int, int>> found;
    for (const Use& u : uses) found.insert({u.section, u.entry, u.line});
    const std::set<std::tuple<std::string, int, int>> expected = {{"gameover", 12, -1},
                                                                  {"animal_names", -1, -1},
                                                                  {"", -1, 42},
                                                                  {"main_menu", 4, -1},
                                                                  {"gameover", -1, 30}};
    EXPECT_EQ(found, expected);
}

}  // namespace
