/*
 * Loads one text table for the current language and answers lookups from it. Initialize picks the
 * language, reads its table, splits it with Lines and records where each section starts; GetText
 * turns a section and offset into a line number and resolves plural blocks. All state is static,
 * and the first lookup loads the table if nothing has done so. Bind therefore has to come first: a
 * load without assets still counts as initialized, and later lookups do not retry it.
 */
#include "localization/Localization.h"

#include <cmath>

#include "engine/AssetReader.h"
#include "engine/Log.h"
#include "localization/TextCase.h"

std::vector<std::string> Localization::texts;
std::unordered_map<std::string, int> Localization::indexes;
std::string Localization::current;
int Localization::currentLang = -1;
bool Localization::initialized = false;
std::vector<Localization::Waiting> Localization::waitingInitialization;
const eng::AssetReader* Localization::assets_ = nullptr;
std::string Localization::deviceLanguage_;
std::function<int()> Localization::screenHeight_;
std::function<int()> Localization::language_;

namespace {

// The position is the language index that GetLang and the language source return; entry 0 is also
// the fallback table.
constexpr const char* kTableNames[Localization::langCount] = {"L_EN", "L_ES", "L_FR", "L_DE", "L_IT",
                                                              "L_BR", "L_RU", "L_ZH", "L_JP", "L_KO"};
// Small capitals are authored for a screen of this height when scaled with it.
constexpr double kCapitalsReferenceHeight = 747;

void Warn(const std::string& line) {
    eng::Log::Write("[LOCALIZATION] " + line);
}

bool ReadTable(const eng::AssetReader* assets, const std::string& name, std::string& out) {
    std::optional<std::string> table =
        assets ? assets->ReadAsset("Localization/" + name + ".txt") : std::nullopt;
    if (!table) return false;
    out = std::move(*table);
    return true;
}

bool IsTrailingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The escape "\n" becomes a line break, then trailing white space (a CR included) goes.
std::string FilterLine(std::string line) {
    for (size_t at = line.find("\\n"); at != std::string::npos; at = line.find("\\n", at + 1))
        line.replace(at, 2, "\n");
    // Trimming follows the replacement, so an escaped break at the end of a line is dropped too.
    size_t end = line.size();
    while (end > 0 && IsTrailingSpace(line[end - 1])) --end;
    line.resize(end);
    return line;
}

// Each "#singular|plural#" block becomes one of its parts; the part boundary is the block's
// last "|". A block without "|", and a lone trailing "#", stay as written.
std::string ResolvePlural(const std::string& text, bool plural) {
    if (text.find('#') == std::string::npos) return text;
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t open = text.find('#', pos);
        // With plural set, "3 #coin|coins# left" becomes "3 coins left"; without it, "3 coin
        // left". An opening "#" that has no partner ends the loop, and the tail is copied
        // unchanged after it.
        if (open == std::string::npos) break;
        size_t close = text.find('#', open + 1);
        if (close == std::string::npos) break;
        out.append(text, pos, open - pos);
        std::string_view block(text.data() + open + 1, close - open - 1);
        size_t bar = block.rfind('|');
        if (bar == std::string_view::npos)
            out.append(text, open, close - open + 1);
        else
            out.append(plural ? block.substr(bar + 1) : block.substr(0, bar));
        pos = close + 1;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

std::string NormalizedLanguageName(const std::string& name) {
    std::string out;
    for (char c : name)
        if (c != ' ' && c != '_' && c != '-') out += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return out;
}

}  // namespace

// Nothing is loaded here. The assets pointer is kept, not owned, so it must stay valid for as long
// as a table may be loaded.
void Localization::Bind(const eng::AssetReader* assets, std::string deviceLanguage,
                        std::function<int()> screenHeight) {
    assets_ = assets;
    deviceLanguage_ = std::move(deviceLanguage);
    screenHeight_ = std::move(screenHeight);
}

// The source is asked on each Initialize, so a changed language takes effect only when that is
// called again.
void Localization::SetLanguageSource(std::function<int()> language) {
    language_ = std::move(language);
}

void Localization::Reset() {
    texts.clear();
    indexes.clear();
    current.clear();
    currentLang = -1;
    initialized = false;
    waitingInitialization.clear();
    assets_ = nullptr;
    deviceLanguage_.clear();
    screenHeight_ = nullptr;
    language_ = nullptr;
}

bool Localization::Initialize() {
    int lang = language_ ? language_() : GetLang();
    std::string name = FileName(lang);
    std::string text;
    if (!ReadTable(assets_, name, text)) {
        const std::string fallback = FileName(0);
        // The fallback is not tried when it is the table that just failed. If both reads fail,
        // text stays empty.
        bool found = name != fallback && ReadTable(assets_, fallback, text);
        eng::Log::Once("localization-missing:" + name,
                       "[LOCALIZATION] No table " + name + " in " +
                           (assets_ ? assets_->AssetPath("") : "no assets") +
                           (found ? "; showing " + fallback : "; no texts available"));
    }

    // Compares the raw text, not the language: switching between two languages that both fall back
    // to the same table reports no change, although currentLang still moves.
    bool changed = text != current;
    if (changed) {
        current = std::move(text);
        texts = Lines(current);
        indexes.clear();
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string& line = texts[i];
            if (line.rfind("##", 0) != 0) continue;
            int lineNumber = int(i) + 1;
            std::string section = line.size() > 3 ? line.substr(3) : std::string();
            if (section.empty())
                Warn(name + " line " + std::to_string(lineNumber) + ": section header without a name");
            else if (!indexes.emplace(section, lineNumber + 1).second)
                Warn(name + " line " + std::to_string(lineNumber) + ": section \"" + section +
                     "\" appears twice; the first one is used");
        }
    }
    currentLang = lang;
    // Set before the refreshes run, because a GetText call inside one would otherwise start
    // Initialize again.
    initialized = true;

    // Entries may be dropped (their owner went away) while the pass runs, never added: a
    // subscription made now that the table is loaded runs at once.
    for (size_t i = 0; i < waitingInitialization.size(); ++i) {
        // Called through a copy, since a refresh may unsubscribe its own owner and so clear the
        // stored function while it is still running.
        std::function<void()> refresh = waitingInitialization[i].refresh;
        if (refresh) refresh();
    }
    waitingInitialization.clear();
    return changed;
}

std::vector<std::string> Localization::Lines(std::string_view table) {
    // Editors like to start UTF-8 files with a byte-order mark; it is not part of line 1.
    if (table.substr(0, 3) == "\xEF\xBB\xBF") table.remove_prefix(3);
    std::vector<std::string> lines;
    for (;;) {
        size_t lf = table.find('\n');
        lines.push_back(FilterLine(std::string(table.substr(0, lf))));
        // The piece after the last line feed counts as a line too: "a", a line feed, "b" and a
        // final line feed give three lines, the last one empty.
        if (lf == std::string_view::npos) break;
        table.remove_prefix(lf + 1);
    }
    return lines;
}

std::string Localization::Fill(std::string text, std::string_view placeholder, const std::string& value) {
    // Only the first match is replaced, and the inserted value is not searched again. A text
    // without the placeholder comes back unchanged.
    if (size_t at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

std::string Localization::GetText(const std::string& index, int id, bool plural) {
    if (!initialized) Initialize();
    if (!index.empty()) {
        auto it = indexes.find(index);
        if (it == indexes.end()) {
            eng::Log::Once("localization-section:" + index, "[LOCALIZATION] Unknown section: " + index);
            return "NOT FOUND";
        }
        // The offset is not checked against the section's end, so one that is too large reads on
        // into the following section.
        id += it->second;
    }
    return GetText(id, plural);
}

std::string Localization::GetText(int id, bool plural) {
    // Zero is an error only as an absolute line number; as a section offset it has already been
    // turned into the section's first line.
    if (id == 0) {
        eng::Log::Write("!!!");
        return "ERR";
    }
    if (!initialized) Initialize();
    // Negative ids are tested first because the cast would turn them into huge values. With 20
    // lines, 20 is the last valid id.
    if (id < 0 || size_t(id) - 1 >= texts.size()) return "NOT FOUND";
    return ResolvePlural(texts[id - 1], plural);
}

std::string Localization::GetCapitalized(int id, int size, bool special, const std::string& index) {
    std::string text = GetText(index, id, false);
    double scaled = size;
    // On a screen 1494 high, a size of 20 becomes 40.
    if (special && screenHeight_) scaled = screenHeight_() / kCapitalsReferenceHeight * size;
    const std::string open = "<size=" + std::to_string(std::lround(scaled)) + ">";

    std::string out;
    std::string_view view = text;
    for (size_t pos = 0; pos < view.size();) {
        size_t start = pos;
        char32_t c = TextCase::Next(view, pos);
        std::string_view character = view.substr(start, pos - start);
        // A character that has a different upper-case form is a lower-case letter and stays bare.
        // Capitals, digits and characters of scripts without case are wrapped, so "Go 2" at size
        // 20 gives "<size=20>G</size>o <size=20>2</size>".
        if (TextCase::Upper(c) != c || c == '\n' || c == ' ') {
            out += character;
        } else {
            out += open;
            out += character;
            out += "</size>";
        }
    }
    return out;
}

int Localization::GetLang() {
    // Keys must be in the form NormalizedLanguageName returns, lower case without spaces,
    // underscores or hyphens: "Chinese-Simplified" is looked up as "chinesesimplified". Names not
    // listed give 0, English.
    static const std::unordered_map<std::string, int> kByName = {
        {"chinese", 7},
        {"chinesesimplified", 7},
        {"chinesetraditional", 7},
        {"french", 2},
        {"german", 3},
        {"italian", 4},
        {"japanese", 8},
        {"korean", 9},
        {"portuguese", 5},
        {"russian", 6},
        {"spanish", 1},
    };
    auto it = kByName.find(NormalizedLanguageName(deviceLanguage_));
    return it == kByName.end() ? 0 : it->second;
}

std::string Localization::FileName(int lang) {
    // Any index outside 1 to 9, such as -1 or 12, gives the English table name.
    return kTableNames[lang >= 1 && lang <= 9 ? lang : 0];
}

void Localization::SubscribeInitialization(const void* owner, std::function<void()> refresh) {
    // After the first load the refresh runs at once and is not kept, so a later language change
    // does not call it again.
    if (initialized) {
        refresh();
        return;
    }
    // An owner that is already waiting keeps its first refresh; the new one is discarded.
    for (const Waiting& w : waitingInitialization)
        if (w.owner == owner) return;
    waitingInitialization.push_back({owner, std::move(refresh)});
}

void Localization::UnsubscribeInitialization(const void* owner) {
    // The entry is blanked rather than erased, so the positions Initialize is stepping through
    // stay valid when an owner leaves during the pass.
    for (Waiting& w : waitingInitialization)
        if (w.owner == owner) w = {nullptr, nullptr};
}
