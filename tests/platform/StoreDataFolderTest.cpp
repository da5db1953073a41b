#include "platform/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Sets an environment variable for one scope.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name) {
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

}  // namespace
