#pragma once
#include <cstdint>
#include <functional>

// Sharing pictures of the chefs through the platform's share sheet. Not built yet: nothing is
// shared and `done` is not called.
class AlternateShare {
  public:
    static void PrepareForChef(int32_t chef, const std::function<void()>& done) {}
};
