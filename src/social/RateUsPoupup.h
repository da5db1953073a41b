#pragma once
#include <string>

// The rate-us popup (rate, later, never). Not built yet: it does not show.
class RateUsPoupup {
  public:
    // `origin` says who asked ("newChef").
    static void Show(const std::string& origin) {}
};
