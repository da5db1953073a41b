#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "persistence/PrefInt.h"
#include "persistence/PrefString.h"

// The growing table of per-round balance figures: one tab-separated row per round, kept in
// "records_" + i and counted by "recordsCount", for analysis outside the game. A scene
// component whose state is static; neither pref is part of the save registry.
class Tabulizer : public eng::Component {
  public:
    static inline std::unique_ptr<PrefInt> recordsCount;
    static inline std::vector<std::unique_ptr<PrefString>> records;

    // Loads the table the first time the component is shown.
    void OnEnable() override { Load(); }

    // Creates the count and loads rows 0 to count - 1; does nothing once loaded.
    static void Load();
    // Appends the row "<index>\t<v1>\t...\t<vn>\t\n", stored at once, and counts it.
    static void AddRecord(const std::vector<int32_t>& values);
    // Every row in order, as one text.
    static std::string AllRows();
    // Hands AllRows() to a share service (the platform's share sheet) through `sink`.
    static void Share(const std::function<void(std::string)>& sink);

    static void Reset();

  private:
    static void AddRowPref(size_t index);
};
