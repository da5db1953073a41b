/*
 * Gives a test a private folder for its text tables and an AssetFolder reader over it, both
 * lasting as long as the object.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/os/AssetFolder.h"

// A scratch asset folder holding text tables, removed when the test ends, and its reader.
class LocalizationTestFolder {
  public:
    LocalizationTestFolder() {
        // There is no current test outside a running one, so build this only inside a test or its
        // fixture. The two names keep different tests in separate folders.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("tuppino-loc-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Localization");
        assets_.emplace(root_.string());
    }
    ~LocalizationTestFolder() { std::filesystem::remove_all(root_); }

    std::string path() const { return root_.string(); }
    const plat::AssetFolder* assets() const { return &*assets_; }
    void Write(const std::string& table, const std::string& text) const {
        std::ofstream(root_ / "Localization" / (table + ".txt"), std::ios::binary) << text;
    }

  private:
    std::filesystem::path root_;
    std::optional<plat::AssetFolder> assets_;
};
