#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// A scratch asset folder holding text tables, removed when the test ends.
class LocalizationTestFolder {
  public:
    LocalizationTestFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("tuppino-loc-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Localization");
    }
    ~LocalizationTestFolder() { std::filesystem::remove_all(root_); }

    std::string path() const { return root_.string(); }
    void Write(const std::string& table, const std::string& text) const {
        std::ofstream(root_ / "Localization" / (table + ".txt"), std::ios::binary) << text;
    }

  private:
    std::filesystem::path root_;
};
