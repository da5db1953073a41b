#pragma once
#include <functional>
#include <vector>

// The SDL calls a frame makes, recorded as the engine's renderer issues them (the bench links
// with the drawing calls wrapped) and replayed straight into SDL: the floor under the engine's
// frame, exactly its work and nothing around it.
class SdlReplay {
  public:
    // Records every wrapped call until Stop; the calls still go to SDL as they come.
    static void Record();
    static void Stop();
    static size_t Calls();
    // Makes the recorded calls again, in order, bare.
    static void Replay();

    // For the wrappers.
    static bool recording;
    static std::vector<std::function<void()>> calls;
};
