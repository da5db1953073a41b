#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/SecureStore.h"
#include "persistence/Persistence.h"
#include "persistence/Pref.h"
#include "platform/store/SqliteStore.h"

// Every persistence test runs on the real store in a fresh temporary folder, with all
// persistence statics reset before and after.
class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Persistence::Reset();
        NewFolder();
        Open();
    }

    void TearDown() override {
        Persistence::Reset();
        store_.reset();
        std::filesystem::remove_all(folder_);
    }

    // A new install: the save is thrown away and an empty one opened.
    void Reinstall() {
        TearDown();
        SetUp();
    }

    // Closes the store and opens it again, as a restart of the game does.
    void Restart() {
        Persistence::Reset();
        store_.reset();
        Open();
    }

    eng::SecureStore& secure() { return store_->Secure(); }
    eng::PlainSettings& plain() { return store_->Plain(); }
    int32_t Marker(const std::string& key) { return plain().GetInt(key + "_mod", 0); }

  private:
    void NewFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tuppino-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void Open() {
        store_ = plat::SqliteStore::Open(folder_);
        Pref::Bind(&store_->Secure(), &store_->Plain());
    }

    std::string folder_;
    std::unique_ptr<plat::SqliteStore> store_;
};
