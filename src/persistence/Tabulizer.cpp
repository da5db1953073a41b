/*
 * Keeps a table of text rows in numbered prefs beside a pref that counts them. The count pointer
 * doubles as the loaded flag: AddRecord and AllRows call Load first, and Reset clears it so that
 * the next Load builds the table again.
 */
#include "persistence/Tabulizer.h"

namespace {
using MergeType = Pref::MergeType;
}

void Tabulizer::AddRowPref(size_t index) {
    records.push_back(
        std::make_unique<PrefString>("records_" + std::to_string(index), MergeType::Local, "empty", true));
}

void Tabulizer::Load() {
    if (recordsCount) return;
    recordsCount = std::make_unique<PrefInt>("recordsCount", MergeType::Greater, 0, true);
    records.clear();
    for (int32_t i = 0; i < recordsCount->content(); ++i) AddRowPref(i);
}

void Tabulizer::AddRecord(const std::vector<int32_t>& values) {
    // The round end may come before the component was ever shown.
    Load();
    // With two rows present, the values 5 and 7 become "2\t5\t7\t\n" under records_2.
    const size_t index = records.size();
    std::string row = std::to_string(index) + "\t";
    for (int32_t value : values) row += std::to_string(value) + "\t";
    row += "\n";
    AddRowPref(index);
    records.back()->SetValue(row, false);
    // Counted last, so the count does not run ahead of the rows set.
    recordsCount->Add(1);
}

std::string Tabulizer::AllRows() {
    Load();
    std::string text;
    for (auto& row : records) text += row->content().value_or("");
    return text;
}

void Tabulizer::Share(const std::function<void(std::string)>& sink) {
    sink(AllRows());
}

void Tabulizer::Reset() {
    recordsCount.reset();
    records.clear();
}
