#pragma once
#include <functional>
#include <vector>

// The SDL calls a frame makes, recorded as the engine's renderer issues them (the bench links
// with the drawing calls wrapped) and replayed straight into SDL: the floor under the engine's
// frame, exactly its work and nothing around it.
class SdlReplay {
  public:
    // Records every wrapped call until Stop, frame by frame (NextFrame between two); the calls
    // still go to SDL as they come.
    static void Record();
    static void NextFrame();
    static void Stop();
    static size_t Frames();
    static size_t Calls();
    // Makes the calls of recorded frame `frame` again, in order, bare.
    static void Replay(size_t frame);

    // For the wrappers.
    static bool recording;
    static std::vector<std::vector<std::function<void()>>> frames;
};
