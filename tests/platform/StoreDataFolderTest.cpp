/*
 * Checks which folder plat::DataFolder gives for different values of XDG_DATA_HOME and HOME. An
 * EnvVar swaps one variable for a scope, so a test sets the environment, asks for the folder and
 * has the old values back on leaving the block. The environment belongs to the whole process, so
 * nothing else may read or change it meanwhile.
 */
#include "platform/store/DataFolder.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace {

// Sets an environment variable for one scope.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the setenv below may overwrite or free what getenv points
        // to.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StoreDataFolder, FollowsXdgDataHomeElseTheHomeFolder) {
    EnvVar home("HOME", "/home/cook");
    struct Case {
        const char* xdg;
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/data/xdg/tuppino"},
        {nullptr, "/home/cook/.local/share/tuppino"},
        {"", "/home/cook/.local/share/tuppino"},
        {"relative/dir", "/home/cook/.local/share/tuppino"},
    };
    for (const Case& c : cases) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(plat::DataFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

// Without HOME the user's own entry gives the home folder: never a fixed name in a folder other
// users share.
TEST(StoreDataFolder, WithoutHomeFollowsTheUsersEntryNotTheTemporaryFolder) {
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    const passwd* entry = getpwuid(getuid());
    ASSERT_TRUE(entry && entry->pw_dir);
    // The cast gives the list one element type; nullptr beside string literals could not be
    // deduced.
    for (const char* home : {(const char*)nullptr, "", "relative/home"}) {
        EnvVar unset("HOME", home);
        EXPECT_EQ(plat::DataFolder(), std::string(entry->pw_dir) + "/.local/share/tuppino")
            << (home ? home : "(unset)");
    }
}

}  // namespace
