#pragma once
#include <functional>

// The consent text of the studio's web service and the anonymous consent counts. A static
// registry. Not built yet: nothing is requested and `done` is not called.
class Legal {
  public:
    static void RefreshConsent(const std::function<void()>& done = {}) {}
};
