// Renders recipes with the sound synthesiser, and runs the real tool as the build does.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "Synth.h"
#include "platform/openal/SoundFile.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Seconds become sample indices through this rate, and the expected counts below are worked out
// for 48000, such as 0.25 s giving 12000 frames.
constexpr int kRate = synth::kSampleRate;

// Takes the largest magnitude over the whole sample vector, so in a stereo sound the louder
// channel decides. A sound with no samples gives 0.
double Peak(const synth::Sound& s) {
    double p = 0;
    for (float x : s.samples) p = std::max(p, double(std::abs(x)));
    return p;
}

// Rising zero crossings per second in [from, to) seconds of a mono sound.
double Frequency(const synth::Sound& s, double from, double to) {
    // Only a step from below zero to zero or above counts, so a sine adds one per period. The
    // result is coarse by one crossing: over 1.8 s that is about 0.56 Hz, which is why the callers
    // allow a few hertz.
    int crossings = 0;
    const size_t a = size_t(from * kRate), b = size_t(to * kRate);
    // Starts one past the window's first sample because each step looks back at the one before it.
    // The window must lie inside the sound, as the indices are not checked.
    for (size_t i = a + 1; i < b; ++i)
        if (s.samples[i - 1] < 0 && s.samples[i] >= 0) ++crossings;
    return crossings / (to - from);
}

// Squares and sums in double so that very small levels are not lost. The window must hold at least
// one sample, since its length is the divisor.
double Rms(const synth::Sound& s, double from, double to) {
    double sum = 0;
    const size_t a = size_t(from * kRate), b = size_t(to * kRate);
    for (size_t i = a; i < b; ++i) sum += double(s.samples[i]) * s.samples[i];
    return std::sqrt(sum / double(b - a));
}

TEST(Synth, RendersTheRequestedLength) {
    struct Case {
        const char* recipe;
        size_t frames;
        int channels;
    };
    // The last case is 3 beats at 90 per minute, which is 2 s and so 96000 frames.
    const Case cases[] = {
        {R"({"length": 0.25, "layers": [{"freq": 440}]})", 12000, 1},
        // 2 bars of 4 beats at 120 bpm: exactly 4 s, whatever the notes ring on for.
        {R"({"channels": 2, "loop": true, "tempo": 120, "bars": 2,
             "layers": [{"notes": ["C4", "E4", "G4"], "adsr": {"release": 3}}]})",
         192000, 2},
        {R"({"tempo": 90, "bars": 1, "beatsPerBar": 3, "layers": [{"wave": "noise"}]})", 96000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        const synth::Sound s = synth::Render(json::parse(c.recipe));
        // Frames are counted once for all channels: the 4 s stereo loop expects 192000, not
        // 384000.
        EXPECT_EQ(s.Frames(), c.frames);
        EXPECT_EQ(s.channels, c.channels);
    }
}

TEST(Synth, NormalisesToThePeakWithoutPassingIt) {
    // Loud layers that would clip if simply added up, and a quiet one that must be raised.
    for (
        const char* recipe : {
            R"({"length": 0.3, "peak": 0.8, "layers": [{"wave": "square", "freq": 200, "gain": 16},
                  {"wave": "saw", "freq": 300, "gain": 16}, {"wave": "noise", "gain": 16}]})",
            R"({"length": 0.3, "peak": 0.5, "layers": [{"freq": 1000, "gain": 0.001}]})",
            R"({"length": 0.3, "peak": 1, "channels": 2, "layers": [{"freq": 100, "pan": -1}, {"freq": 150, "pan": 1}]})",
        }) {
        SCOPED_TRACE(recipe);
        const json r = json::parse(recipe);
        const double peak = r["peak"].get<double>();
        const synth::Sound s = synth::Render(r);
        // The ceiling has no tolerance, while the next check lets the peak fall short by at most
        // one 16-bit step.
        EXPECT_LE(Peak(s), peak);
        EXPECT_NEAR(Peak(s), peak, 1.0 / 32767);
        const plat::Pcm pcm = plat::PcmFromFloat(s.samples, s.channels, kRate);
        // Compares by magnitude so that a negative extreme can win. The winner keeps its sign,
        // hence the second abs below.
        const int16_t top = *std::max_element(pcm.samples.begin(), pcm.samples.end(),
                                              [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
        EXPECT_LE(std::abs(top) / 32767.0, peak);
    }
}

// The average over all samples, which is the constant offset of the wave; a sound centred on zero
// gives about 0.
double Mean(const synth::Sound& s) {
    double sum = 0;
    for (float x : s.samples) sum += x;
    return sum / double(s.samples.size());
}

// A plain pulse between 1 and -1 with a duty of 0.1 averages 0.1 - 0.9 = -0.8, so the bound of
// 0.002 holds only if the renderer takes the offset out.
TEST(Synth, PulsesOfAnyDutyHaveNoOffsetAndLoudnessLevelsPeakyAndDenseSoundsAlike) {
    for (double duty : {0.1, 0.25, 0.5, 0.8}) {
        const synth::Sound s =
            synth::Render({{"length", 0.5},
                           {"layers", json::array({{{"wave", "square"}, {"freq", 220}, {"duty", duty}}})}});
        EXPECT_LT(std::abs(Mean(s)), 0.002) << "duty " << duty;
    }
    // A short click and a held chord end up as loud as each other, and under the ceiling.
    const json click = json::parse(R"({"length": 0.4, "loudness": -18, "layers": [{"freq": 900,
        "duration": 0.02, "adsr": {"attack": 0.001, "decay": 0.01, "sustain": 0, "release": 0.005}}]})");
    const json chord = json::parse(R"({"length": 0.4, "loudness": -18, "peak": 0.9, "layers": [
        {"wave": "saw", "freq": "C4", "chord": [0, 4, 7], "gain": 3}]})");
    for (const json& recipe : {click, chord}) {
        const synth::Sound s = synth::Render(recipe);
        const std::vector<double> samples(s.samples.begin(), s.samples.end());
        // Loudness returns a linear level, so 20 * log10 turns it into the decibels the recipe
        // asks for.
        EXPECT_NEAR(20 * std::log10(synth::Loudness(samples, s.channels)), -18, 0.1) << recipe;
        // The click names no peak of its own, so this also holds the default ceiling to 0.9 for
        // it.
        EXPECT_LE(Peak(s), 0.9);
    }
    // A ceiling that the loudness would pass holds.
    const synth::Sound held = synth::Render(json::parse(R"({"length": 0.4, "loudness": -1, "peak": 0.5,
        "layers": [{"freq": 440}]})"));
    // The peak must land on the ceiling, not merely below it: the sound is turned down no further
    // than needed.
    EXPECT_NEAR(Peak(held), 0.5, 1.0 / 32767);
}

// The game's own sounds: no offset anywhere, and the effects (all but the music) within 6 dB
// of each other, so that none stands out.
TEST(Synth, TheGamesSoundsHaveNoOffsetAndEffectsShareOneLoudness) {
    // Any effect above -100 dB replaces the starting loudest. The quietest starts at 0, so the
    // test for an empty name is what lets the first effect in even if it lies above 0 dB.
    double quietest = 0, loudest = -100;
    std::string quiet, loud;
    int effects = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(TUPPINO_SOURCE_DIR) / "assets" / "sound")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        const synth::Sound s = synth::Render(json::parse(std::ifstream(entry.path())));
        EXPECT_LT(std::abs(Mean(s)), 0.002) << name;
        // Skipped only after the offset check, so music is still held to having no offset.
        if (name.starts_with("music_")) continue;
        ++effects;
        const std::vector<double> samples(s.samples.begin(), s.samples.end());
        const double db = 20 * std::log10(synth::Loudness(samples, s.channels));
        if (db < quietest || quiet.empty()) quietest = db, quiet = name;
        if (db > loudest) loudest = db, loud = name;
    }
    // Guards the comparison below: with no effects found, loudest - quietest would be -100 - 0,
    // and the 6 dB limit would pass without testing anything.
    EXPECT_GT(effects, 20);
    EXPECT_LE(loudest - quietest, 6) << loud << " " << loudest << " dBFS, " << quiet << " " << quietest
                                     << " dBFS";
}

TEST(Synth, LoopWrapsItsTailSoTheEndsMeet) {
    // A note held to the very end with a long release, through a filter: without wrapping,
    // the last sample would be loud and the first silent.
    const synth::Sound s = synth::Render(json::parse(R"({"loop": true, "length": 0.5, "layers": [
        {"wave": "saw", "freq": 220, "lowpass": 2000, "adsr": {"attack": 0.01, "release": 0.2}},
        {"wave": "sine", "freq": 330, "start": 0.1, "adsr": {"release": 0.3}}]})"));
    // The largest jump between neighbours inside the loop is the yardstick: the seam from the last
    // sample back to the first may be no bigger than an ordinary step of the wave.
    double largestStep = 0;
    for (size_t i = 1; i < s.samples.size(); ++i)
        largestStep = std::max(largestStep, double(std::abs(s.samples[i] - s.samples[i - 1])));
    // With a 0.01 s attack the first sample would be near silence on its own, so a clear level
    // here shows that the tail was added to the start.
    EXPECT_GT(std::abs(s.samples.front()), 0.05);
    EXPECT_LE(std::abs(s.samples.front() - s.samples.back()), largestStep);

    // A plain sound fades out instead, so that a cut release does not click.
    const synth::Sound plain = synth::Render(json::parse(R"({"length": 0.5, "layers": [{"freq": 220}]})"));
    EXPECT_EQ(plain.samples.back(), 0);
}

TEST(Synth, SequencePlaysNotesRestsAndHolds) {
    // One step per second: A4 held for two steps, a rest, then A5.
    const synth::Sound s = synth::Render(json::parse(R"({"tempo": 60, "bars": 1, "layers": [
        {"notes": ["A4", "_", "-", "A5"], "gate": 1, "adsr": {"attack": 0, "release": 0}}]})"));
    // The window spans both steps of the held note. If the hold were silent, only 0.9 of the 1.8 s
    // would sound and the result would drop to about 220.
    EXPECT_NEAR(Frequency(s, 0.1, 1.9), 440, 2);
    EXPECT_LT(Rms(s, 2.01, 2.99), 1e-6);
    EXPECT_NEAR(Frequency(s, 3.1, 3.9), 880, 2);
}

TEST(Synth, GlideEndsOnItsTargetAndChordsSoundTogether) {
    const synth::Sound glide = synth::Render(json::parse(
        R"({"length": 1, "layers": [{"freq": "A4", "glideTo": "A5", "glideTime": 0.5, "adsr": {"release": 0}}]})"));
    // Measured from 0.5 s on, when the glide is over. In a window of 0.45 s one crossing is worth
    // about 2.2 Hz, hence the tolerance of 3.
    EXPECT_NEAR(Frequency(glide, 0.5, 0.95), 880, 3);

    // A chord is its voices played together: the same as one layer per voice.
    const synth::Sound chord = synth::Render(json::parse(
        R"({"length": 0.3, "layers": [{"wave": "saw", "freq": 200, "chord": [0, 7], "lowpass": 3000}]})"));
    // The second voice lies 7 semitones above 200 Hz: 200 * 2^(7/12) = 299.661.
    const synth::Sound layers = synth::Render(json::parse(R"({"length": 0.3, "layers": [
        {"wave": "saw", "freq": 200, "lowpass": 3000}, {"wave": "saw", "freq": 299.661, "lowpass": 3000}]})"));
    ASSERT_EQ(chord.samples.size(), layers.samples.size());
    // Every 97th sample is enough, about 149 of 14400. A period of 200 Hz is 240 samples, which
    // shares no factor with 97, so the checks fall on different phases of the wave.
    for (size_t i = 0; i < chord.samples.size(); i += 97)
        EXPECT_NEAR(chord.samples[i], layers.samples[i], 0.01);
}

TEST(Synth, BadRecipesNameThePlace) {
    // Each recipe is paired with the path its error must contain. Layers count from zero, so the
    // bad note in the second layer is at layers[1].
    const std::pair<const char*, const char*> cases[] = {
        {R"({"length": 1, "layers": [{"wave": "sqare", "freq": 1}]})", "layers[0].wave"},
        {R"({"length": 1, "layers": [{"freq": 440}, {"freq": "H2"}]})", "layers[1].freq"},
        {R"({"length": 1, "peak": 1.5, "layers": [{"freq": 440}]})", "recipe.peak"},
        {R"({"bars": 2, "layers": [{"freq": 440}]})", "recipe.bars"},
        {R"({"length": 1, "tempo": 100, "layers": [{"notes": ["C4+"]}]})", "layers[0].notes"},
        {R"({"length": 1, "layers": [{"freq": 440, "adsr": {"sustain": 2}}]})", "layers[0].adsr.sustain"},
    };
    for (auto [recipe, place] : cases) {
        SCOPED_TRACE(recipe);
        try {
            synth::Render(json::parse(recipe));
            // Reached only when Render accepts the recipe. An exception of another type is not
            // caught here and fails the test through the framework.
            ADD_FAILURE() << "rendered";
        } catch (const synth::RecipeError& e) {
            EXPECT_NE(std::string(e.what()).find(place), std::string::npos) << e.what();
        }
    }
}

TEST(SynthTool, WritesTheWavTheGameLoads) {
    std::string pattern = (fs::temp_directory_path() / "synth-test-XXXXXX").string();
    // mkdtemp writes the real folder name over the X's in place, so the pattern is usable as a
    // path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // The temporary stream closes at the end of the statement, so the recipe is complete on disk
    // before the tool reads it.
    std::ofstream(dir / "good.json") << R"({"length": 0.2, "peak": 0.6, "layers": [{"freq": 440}]})";
    std::ofstream(dir / "bad.json") << R"({"layers": []})";
    // Each run overwrites err.txt, so what is read at the end comes from the bad recipe alone.
    auto run = [&](const char* recipe, const char* out) {
        const std::string cmd = std::string(SYNTH_EXE) + " " + (dir / recipe).string() + " " +
                                (dir / out).string() + " 2>" + (dir / "err.txt").string();
        return std::system(cmd.c_str());
    };

    ASSERT_EQ(run("good.json", "good.wav"), 0);
    std::string error;
    const auto pcm = plat::ReadSoundFile((dir / "good.wav").string(), error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->sampleRate, 48000);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->Frames(), 9600u);
    // 0.6 * 32767 is 19660.2, and the cast drops the fraction. The match is exact, so the written
    // peak must be 19660.
    EXPECT_EQ(*std::max_element(pcm->samples.begin(), pcm->samples.end()), int16_t(0.6 * 32767));

    EXPECT_NE(run("bad.json", "bad.wav"), 0);
    // A failed run must not leave an output file, which a build could take for a finished one.
    EXPECT_FALSE(fs::exists(dir / "bad.wav"));
    std::ifstream err(dir / "err.txt");
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string message((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find("bad.json: recipe.length: missing"), std::string::npos) << message;
    fs::remove_all(dir);
}

}  // namespace
