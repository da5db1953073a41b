#pragma once
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace synth {

constexpr int kSampleRate = 48000;

// A rendered recipe: interleaved samples in -1..1, already normalised to the recipe's peak
// (and quantised so that the 16-bit file never exceeds it).
struct Sound {
    std::vector<float> samples;
    int channels = 1;
    bool loop = false;
    size_t Frames() const { return samples.size() / channels; }
};

// A recipe that cannot be rendered: names the field and what is wrong with it.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Renders a recipe (format described in main.cpp). Throws RecipeError.
Sound Render(const nlohmann::json& recipe);

// Loudness as a short sound is heard: the RMS of its loudest 100 ms (of all of it when
// shorter), over interleaved samples in -1..1.
double Loudness(const std::vector<double>& samples, int channels);

// Frequency in Hz of a note name such as "A4" (440), "C#5" or "Eb3".
double NoteFrequency(const std::string& name);

}  // namespace synth
