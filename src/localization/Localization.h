#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {
class AssetReader;
}

// The player-visible texts of the current language: one table per language, loaded from
// the asset "Localization/<FileName(lang)>.txt" (format in assets/Localization/README.md).
// Lookups go by section name and line offset, or by absolute line number (1-based).
//
// Binding: the game calls Bind() with the platform's assets once when it builds the world, before the options
// read GetLang() for their default; the options then hand over the stored language with SetLanguageSource().
// Without a language source the device language is used.
//
// Failures never throw: line 0 gives "ERR" (and logs "!!!"), a line past the end, a negative
// line or an unknown section gives "NOT FOUND"; a language whose table is missing falls
// back to the English table.
class Localization {
  public:
    static constexpr int langCount = 10;

    // Without `assets` (null) there are no tables: every language shows no texts, logged.
    static void Bind(const eng::AssetReader* assets, std::string deviceLanguage,
                     std::function<int()> screenHeight);
    static void SetLanguageSource(std::function<int()> language);
    // Forgets the loaded table, the bindings and the waiting list.
    static void Reset();

    // (Re)loads the table of the current language; true when the loaded text changed.
    // Ends by running, once, every refresh queued with SubscribeInitialization.
    static bool Initialize();
    // With an empty section, id is an absolute line number.
    static std::string GetText(const std::string& index, int id, bool plural = false);
    static std::string GetText(int id, bool plural = false);
    // The small-capitals form of a text: every character that is not a lower-case letter, a
    // space or a line break is wrapped in "<size=N>...</size>", N being `size`, or, when
    // `special`, `size` scaled by screen height / 747.
    static std::string GetCapitalized(int id, int size, bool special, const std::string& index = "");
    // The language index (0..9) of the device language.
    static int GetLang();
    static std::string FileName(int lang);
    // Queues `refresh` until the end of the first load; one entry per owner. An owner that
    // goes away before that calls UnsubscribeInitialization.
    static void SubscribeInitialization(const void* owner, std::function<void()> refresh);
    static void UnsubscribeInitialization(const void* owner);
    static bool rtl() { return false; }
    // A table's text as its numbered lines (line n is element n - 1), each filtered as the
    // game shows it: "\n" made a line break, trailing white space dropped.
    static std::vector<std::string> Lines(std::string_view table);
    // `text` with its first `placeholder` ("{x}", "{y}", "{0}") replaced by `value`.
    static std::string Fill(std::string text, std::string_view placeholder, const std::string& value);

    // Loaded state (read-only for everyone else).
    static std::vector<std::string> texts;                // filtered lines; line n is texts[n - 1]
    static std::unordered_map<std::string, int> indexes;  // section name -> line number of offset 0
    static std::string current;                           // raw text of the loaded table
    static int currentLang;                               // -1 until the first load
    static bool initialized;

  private:
    struct Waiting {
        const void* owner;
        std::function<void()> refresh;
    };
    static std::vector<Waiting> waitingInitialization;
    static const eng::AssetReader* assets_;
    static std::string deviceLanguage_;
    static std::function<int()> screenHeight_;
    static std::function<int()> language_;
};
