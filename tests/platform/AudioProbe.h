#pragma once
// Test sounds and measurements of the loopback mix.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/openal/OpenAlDevice.h"

namespace audio_probe {

constexpr int kRate = plat::OpenAlDevice::kLoopbackRate;
// OpenAL Soft glides a changed gain or position in over one mixing step (2048 frames).
constexpr double kSettle = 0.05;

inline std::vector<float> Sine(double freq, double seconds, float amplitude = 0.5f) {
    std::vector<float> s(size_t(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * float(std::sin(2 * std::numbers::pi * freq * double(i) / kRate));
    return s;
}

// A stretch of the loopback mix, interleaved left/right.
struct Mix {
    std::vector<float> lr;

    size_t Frames() const { return lr.size() / 2; }
    double Rms(int channel, double from = 0, double to = 1e9) const {
        const size_t a = size_t(from * kRate), b = std::min(Frames(), size_t(to * kRate));
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += double(lr[2 * i + channel]) * lr[2 * i + channel];
        return b > a ? std::sqrt(sum / double(b - a)) : 0;
    }
    // Rising zero crossings per second.
    double Frequency(int channel) const {
        int crossings = 0;
        for (size_t i = 1; i < Frames(); ++i)
            if (lr[2 * (i - 1) + channel] < 0 && lr[2 * i + channel] >= 0) ++crossings;
        return crossings * double(kRate) / double(Frames());
    }
};

inline Mix Render(plat::OpenAlDevice& dev, double seconds) {
    Mix m;
    m.lr.resize(size_t(seconds * kRate) * 2);
    dev.Render(m.lr.data(), int(m.Frames()));
    return m;
}

}  // namespace audio_probe
