/*
 * Turns a JSON recipe into normalised audio samples. Render reads the global settings, then parses
 * each layer into plain structs, synthesises it into a mono buffer, filters that buffer and adds
 * it to the mix. The finished mix is faded unless it loops, and only then scaled. Parsing goes
 * through Fields, so a bad value ends the render with a RecipeError naming its place. One noise
 * generator, seeded once, serves the layers in turn, so reordering noise layers changes how they
 * sound.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/Random.h"

namespace synth {
namespace {

using nlohmann::json;

// Typed reads of one recipe object; errors name the object's place in the recipe.
class Fields {
  public:
    // Keeps a reference to the JSON, not a copy, so the recipe must outlive this object. The path
    // is copied and may be a temporary.
    Fields(const json& j, std::string where) : j_(j), where_(std::move(where)) {
        if (!j_.is_object()) Fail("", "must be an object");
    }
    // An empty key blames the object itself ("recipe: must be an object"); otherwise the key is
    // appended, as in "layers[0].gain: must be a number".
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw RecipeError(where_ + (key.empty() ? "" : "." + key) + ": " + what);
    }
    bool Has(const std::string& key) const { return j_.contains(key); }
    const json& At(const std::string& key) const {
        if (!Has(key)) Fail(key, "missing");
        return j_.at(key);
    }
    // The default is returned without a range check, so a caller can pass one outside min..max to
    // mark an absent field: tempo defaults to 0 although 1 is its minimum. Both ends of the range
    // are allowed.
    double Number(const std::string& key, double def, double min, double max) const {
        if (!Has(key)) return def;
        const json& v = j_.at(key);
        if (!v.is_number()) Fail(key, "must be a number");
        const double d = v.get<double>();
        if (d < min || d > max) Fail(key, "must be within " + Num(min) + " .. " + Num(max));
        return d;
    }
    // At throws when the key is missing, so the 0 passed to Number as a default is never returned.
    double Required(const std::string& key, double min, double max) const {
        At(key);
        return Number(key, 0, min, max);
    }
    bool Bool(const std::string& key, bool def) const {
        if (!Has(key)) return def;
        if (!j_.at(key).is_boolean()) Fail(key, "must be true or false");
        return j_.at(key).get<bool>();
    }
    std::string String(const std::string& key, const std::string& def) const {
        if (!Has(key)) return def;
        if (!j_.at(key).is_string()) Fail(key, "must be a string");
        return j_.at(key).get<std::string>();
    }
    // A frequency given in Hz or as a note name.
    double Frequency(const std::string& key) const {
        // Plain numbers go back through Number for the 1..20000 check; note names are checked for
        // spelling only.
        const json& v = At(key);
        if (v.is_number()) return Number(key, 0, 1, 20000);
        if (v.is_string()) return Note(key, v.get<std::string>());
        Fail(key, "must be Hz or a note name");
    }
    double Note(const std::string& key, const std::string& name) const {
        const double f = NoteFrequency(name);
        if (f <= 0) Fail(key, "bad note name \"" + name + "\"");
        return f;
    }
    const std::string& where() const { return where_; }

  private:
    // to_string writes six decimals, so 0.01 arrives as "0.010000" and leaves as "0.01". The
    // decimal point stops the zero stripping, so 20000 keeps its own zeros and loses just the
    // point.
    static std::string Num(double d) {
        std::string s = std::to_string(d);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    const json& j_;
    std::string where_;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

Wave ParseWave(const Fields& f) {
    const std::string w = f.String("wave", "sine");
    if (w == "sine") return Wave::Sine;
    if (w == "square") return Wave::Square;
    if (w == "triangle") return Wave::Triangle;
    if (w == "saw") return Wave::Saw;
    if (w == "noise") return Wave::Noise;
    f.Fail("wave", "unknown wave \"" + w + "\" (sine, square, triangle, saw, noise)");
}

// Attack to full level, decay to the sustain level while the note is held, then release to
// silence after the gate closes (from whatever level it had reached).
struct Envelope {
    double attack = 0.005, decay = 0, sustain = 1, release = 0.05;

    // Level at t seconds into a note whose gate is still open. With attack 0.1, decay 0.2 and
    // sustain 0.5, t = 0.2 gives 1 - 0.5 * 0.1 / 0.2 = 0.75. A zero attack or decay fails its
    // comparison, so neither division sees a zero.
    double Held(double t) const {
        if (t < attack) return t / attack;
        if (t < attack + decay) return 1 - (1 - sustain) * (t - attack) / decay;
        return sustain;
    }
    // The release starts from Held(gate), so a note let go during its attack does not jump. With
    // attack 0.1, gate 0.05 and release 0.05, the level at t = 0.075 is 0.5 * 0.5 = 0.25.
    double At(double t, double gate) const {
        if (t < gate) return Held(t);
        if (release <= 0 || t >= gate + release) return 0;
        return Held(gate) * (1 - (t - gate) / release);
    }
};

struct Note {
    double start = 0, gate = 0;  // seconds
    std::vector<double> freqs;   // one voice per frequency
};

struct Layer {
    Wave wave = Wave::Sine;
    double gain = 1, pan = 0, duty = 0.5;
    double glideRatio = 1, glideTime = 0;  // each voice ends at freq * glideRatio
    bool expGlide = true;
    // Cut-offs in Hz; 0 leaves the filter out.
    double lowpass = 0, highpass = 0;
    Envelope env;
    std::vector<Note> notes;
};

// A partly filled "adsr" keeps the Envelope default for each field it leaves out.
Envelope ParseEnvelope(const Fields& layer) {
    Envelope e;
    if (!layer.Has("adsr")) return e;
    Fields f(layer.At("adsr"), layer.where() + ".adsr");
    e.attack = f.Number("attack", e.attack, 0, 60);
    e.decay = f.Number("decay", e.decay, 0, 60);
    e.sustain = f.Number("sustain", e.sustain, 0, 1);
    e.release = f.Number("release", e.release, 0, 60);
    return e;
}

// Offsets are relative to root, 12 doubling the frequency. The list replaces the root rather than
// adding to it, so [4, 7] plays without it and [0, 4, 7] includes it.
std::vector<double> ParseChord(const Fields& f, double root) {
    if (!f.Has("chord")) return {root};
    const json& c = f.At("chord");
    if (!c.is_array() || c.empty()) f.Fail("chord", "must be a list of semitone offsets");
    std::vector<double> freqs;
    for (const json& s : c) {
        if (!s.is_number()) f.Fail("chord", "must be a list of semitone offsets");
        freqs.push_back(root * std::pow(2.0, s.get<double>() / 12));
    }
    return freqs;
}

// A step of a sequence: "-" rest, "_" holds the previous note one more step, otherwise
// note names joined by "+" ("C4+E4+G4").
std::vector<Note> ParseSequence(const Fields& f, double tempo, double length) {
    // Render passes 0 when the recipe has no tempo; the check also protects the division below.
    if (tempo <= 0) f.Fail("notes", "a sequence needs the recipe's tempo");
    const json& steps = f.At("notes");
    if (!steps.is_array() || steps.empty()) f.Fail("notes", "must be a non-empty list of steps");
    // Beats to seconds: half a beat at tempo 120 is 0.5 * 60 / 120 = 0.25 s.
    const double step = f.Number("step", 1, 1.0 / 64, 64) * 60 / tempo;
    const double gateFraction = f.Number("gate", 0.9, 0.01, 1);
    const double patternSeconds = step * double(steps.size());
    std::vector<Note> notes;
    // The pattern repeats until the end of the sound.
    for (double base = 0; base < length - 1e-9; base += patternSeconds) {
        // The note that "_" lengthens. It starts empty on each repeat, so a leading "_" does not
        // reach back into the previous pass. It points into the vector, so it must be taken again
        // after each push_back, which may move the elements.
        Note* open = nullptr;
        for (size_t i = 0; i < steps.size(); ++i) {
            if (!steps[i].is_string()) f.Fail("notes", "steps must be strings");
            const std::string s = steps[i].get<std::string>();
            const double at = base + step * double(i);
            // The small tolerance keeps rounding in the sums from starting a step right at the end
            // of the sound.
            if (at >= length - 1e-9) break;
            if (s == "_") {
                // Adds a whole step, not a gate fraction: with gate 0.9, one hold makes the note
                // 1.9 steps long.
                if (open) open->gate += step;
                continue;
            }
            // Cleared before the rest test, so "_" after "-" stays silent.
            open = nullptr;
            if (s == "-") continue;
            Note n;
            n.start = at;
            n.gate = step * gateFraction;
            // For "C4+E4" the names end at 2 and 5, and from becomes 3, then 6, which ends the
            // loop. The <= lets a trailing "+" or an empty step yield an empty name, which Note
            // rejects.
            for (size_t from = 0; from <= s.size();) {
                const size_t plus = std::min(s.find('+', from), s.size());
                n.freqs.push_back(f.Note("notes", s.substr(from, plus - from)));
                from = plus + 1;
            }
            notes.push_back(std::move(n));
            open = &notes.back();
        }
    }
    return notes;
}

Layer ParseLayer(const Fields& f, double tempo, double length) {
    Layer l;
    l.wave = ParseWave(f);
    l.gain = f.Number("gain", 1, 0, 16);
    l.pan = f.Number("pan", 0, -1, 1);
    l.duty = f.Number("duty", 0.5, 0.01, 0.99);
    l.lowpass = f.Number("lowpass", 0, 0, 24000);
    l.highpass = f.Number("highpass", 0, 0, 24000);
    l.env = ParseEnvelope(f);
    l.expGlide = f.String("glide", "exp") != "linear";
    if (f.Has("glide") && f.String("glide", "") != "exp" && f.String("glide", "") != "linear")
        f.Fail("glide", "must be \"exp\" or \"linear\"");
    // A sequence takes its timing and pitches from the steps; "start", "duration", "freq", "chord"
    // and "glideTo" are read only in the other branch, so its glide ratio stays 1.
    if (f.Has("notes")) {
        l.notes = ParseSequence(f, tempo, length);
    } else {
        Note n;
        n.start = f.Number("start", 0, 0, length);
        n.gate = f.Number("duration", length - n.start, 0, 3600);
        // Noise has no pitch, so it may omit "freq"; 1 is then a harmless root for the arithmetic
        // below.
        const double root = l.wave == Wave::Noise && !f.Has("freq") ? 1 : f.Frequency("freq");
        n.freqs = ParseChord(f, root);
        // Kept as a ratio so that chord voices glide in parallel: 700 to 1400 gives 2, and each
        // voice ends an octave above its own start.
        if (f.Has("glideTo")) l.glideRatio = f.Frequency("glideTo") / root;
        l.notes.push_back(std::move(n));
    }
    l.glideTime = f.Number("glideTime", 0, 0, 3600);
    return l;
}

// Expects phase in 0..1, with 1 excluded. Noise ignores phase and duty and draws one random value
// per call.
double Oscillator(Wave w, double phase, double duty, eng::Random& noise) {
    switch (w) {
        case Wave::Sine:
            return std::sin(2 * std::numbers::pi * phase);
        // With duty 0.25 the levels are 1.5 and -0.5, which average to zero; a narrow pulse can
        // therefore exceed 1 before normalising.
        case Wave::Square:
            // Less the mean (2 duty - 1), so a narrow pulse adds no offset to the mix.
            return (phase < duty ? 1 : -1) - (2 * duty - 1);
        case Wave::Triangle:
            return 1 - 4 * std::abs(phase - 0.5);
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Noise:
            return noise.Range(-1.f, 1.f);
    }
    return 0;
}

// One-pole filters. A loop is filtered as a ring: a first pass settles the filter on the
// loop's own end, so the kept second pass runs seamlessly across the wrap.
void Filter(std::vector<double>& buf, const Layer& l, bool loop) {
    // Share of the distance to the input that the filter covers per sample: about 0.123 for a 1000
    // Hz cut-off at 48 kHz.
    auto coefficient = [](double cutoff) {
        return 1 - std::exp(-2 * std::numbers::pi * cutoff / kSampleRate);
    };
    // y follows the low part of the signal; the high-pass output is what remains after subtracting
    // it. Samples are overwritten only when pass is 1, so a loop's settling pass reads the
    // unfiltered buffer, and y carries over into the pass that writes.
    auto run = [&](double cutoff, bool high) {
        const double a = coefficient(cutoff);
        double y = 0;
        for (int pass = loop ? 2 : 1; pass > 0; --pass) {
            for (double& x : buf) {
                y += a * (x - y);
                if (pass == 1) x = high ? x - y : y;
            }
        }
    };
    if (l.lowpass > 0) run(l.lowpass, false);
    if (l.highpass > 0) run(l.highpass, true);
}

// Renders one layer into a mono buffer of `frames` samples; in a loop whatever rings past
// the end is wrapped onto the beginning.
std::vector<double> RenderLayer(const Layer& l, size_t frames, bool loop, eng::Random& noise) {
    std::vector<double> buf(frames, 0.0);
    for (const Note& n : l.notes) {
        const double glideTime = l.glideTime > 0 ? l.glideTime : n.gate;
        const size_t first = size_t(std::llround(n.start * kSampleRate));
        // Covers gate plus release, after which the envelope is zero.
        const size_t count = size_t(std::ceil((n.gate + l.env.release) * kSampleRate));
        for (double f0 : n.freqs) {
            double phase = 0;
            for (size_t i = 0; i < count; ++i) {
                const size_t at = first + i;
                // Without a loop the tail is dropped here. In a loop the index wraps instead, more
                // than once if the note is longer than the buffer.
                if (!loop && at >= frames) break;
                const double t = double(i) / kSampleRate;
                // Clamped so that the voice stays on its final pitch once the glide is over. A
                // zero glide time goes straight to that pitch.
                const double g = std::min(1.0, glideTime > 0 ? t / glideTime : 1.0);
                const double freq =
                    l.expGlide ? f0 * std::pow(l.glideRatio, g) : f0 * (1 + (l.glideRatio - 1) * g);
                buf[at % frames] += Oscillator(l.wave, phase, l.duty, noise) * l.env.At(t, n.gate) * l.gain;
                // Phase is accumulated step by step rather than computed from t, so a changing
                // frequency bends the wave without jumps. Removing the whole part keeps it in the
                // range Oscillator needs.
                phase += freq / kSampleRate;
                phase -= std::floor(phase);
            }
        }
    }
    Filter(buf, l, loop);
    return buf;
}

// Scales the mix to `loudness` (dBFS) when given, else to the peak; never above the peak.
void Normalise(std::vector<double>& mix, int channels, double peak, std::optional<double> loudness) {
    double max = 0;
    for (double s : mix) max = std::max(max, std::abs(s));
    // A silent mix stays as it is; scaling it would divide by zero.
    if (max == 0) return;
    // Aim at the largest 16-bit step not above the peak, so rounding cannot pass it.
    const double target = std::floor(peak * 32767) / 32767;
    double gain = target / max;
    if (loudness) {
        const double now = Loudness(mix, channels);
        // The smaller gain wins, so the peak remains the ceiling. A loudness of -20 means an RMS
        // of 0.1; if the mix measures 0.2, this gain is 0.5.
        if (now > 0) gain = std::min(gain, std::pow(10.0, *loudness / 20) / now);
    }
    for (double& s : mix) s *= gain;
}

}  // namespace

double Loudness(const std::vector<double>& samples, int channels) {
    // Counted in interleaved samples: 4800 frames, doubled for stereo, so a full window holds
    // equal shares of both channels.
    const size_t window = size_t(kSampleRate / 10) * channels;
    const size_t n = samples.size();
    const size_t span = std::min(window, n);
    if (span == 0) return 0;
    double sum = 0, best = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += samples[i] * samples[i];
        // A running sum: the sample leaving the window is subtracted, which keeps the cost linear
        // in the length. Sums count towards best only once a full span has been added.
        if (i >= span) sum -= samples[i - span] * samples[i - span];
        if (i + 1 >= span) best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / double(span));
}

// Returns 0 for a malformed name, which Fields::Note turns into an error. Letters must be upper
// case and the octave plain digits, so negative octaves are rejected.
double NoteFrequency(const std::string& name) {
    // Semitones above C, because octave numbers change at C, not at A.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = kSemitone[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    if (at >= name.size()) return 0;
    int octave = 0;
    for (; at < name.size(); ++at) {
        if (name[at] < '0' || name[at] > '9') return 0;
        octave = octave * 10 + (name[at] - '0');
    }
    // A4 gives 5 * 12 + 9 = 69, the 440 Hz reference. A flat may go below its octave: Cb4 gives
    // 59, the same as B3.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Sound Render(const json& recipe) {
    Fields r(recipe, "recipe");
    Sound out;
    out.channels = int(r.Number("channels", 1, 1, 2));
    out.loop = r.Bool("loop", false);
    const double tempo = r.Number("tempo", 0, 1, 999);
    double length = 0;
    if (r.Has("bars")) {
        if (tempo <= 0) r.Fail("bars", "needs a tempo");
        // Four bars of 4 beats at tempo 120 last 4 * 4 * 60 / 120 = 8 s.
        length = r.Number("bars", 0, 1, 999) * r.Number("beatsPerBar", 4, 1, 32) * 60 / tempo;
    } else {
        length = r.Required("length", 0.001, 600);
    }
    const double peak = r.Number("peak", 0.9, 0.01, 1);
    std::optional<double> loudness;
    if (r.Has("loudness")) loudness = r.Number("loudness", 0, -60, 0);
    eng::Random noise(uint64_t(r.Number("seed", 1, 0, 1e15)));

    const size_t frames = size_t(std::llround(length * kSampleRate));
    const json& layers = r.At("layers");
    if (!layers.is_array() || layers.empty()) r.Fail("layers", "must be a non-empty list");
    std::vector<double> mix(frames * out.channels, 0.0);
    for (size_t i = 0; i < layers.size(); ++i) {
        // Parsing needs the final length, since it sets the default note duration and how often a
        // pattern repeats.
        const Layer l = ParseLayer(Fields(layers[i], "layers[" + std::to_string(i) + "]"), tempo, length);
        const std::vector<double> buf = RenderLayer(l, frames, out.loop, noise);
        if (out.channels == 1) {
            for (size_t s = 0; s < frames; ++s) mix[s] += buf[s];
        } else {
            // Constant-power pan.
            const double angle = (l.pan + 1) * std::numbers::pi / 4;
            // Pan 0 gives an angle of pi / 4 and about 0.707 on each side; -1 gives 1 on the left
            // and 0 on the right. The squares of the two gains add up to 1.
            for (size_t s = 0; s < frames; ++s) {
                mix[2 * s] += buf[s] * std::cos(angle);
                mix[2 * s + 1] += buf[s] * std::sin(angle);
            }
        }
    }
    if (!out.loop) {
        // A release cut by the end of the sound would click: fade the last few milliseconds.
        const size_t fade = std::min<size_t>(kSampleRate / 200, frames / 4);
        // At most 240 frames, or a quarter of a very short sound. The factor runs from (fade - 1)
        // / fade down to exactly 0 on the last frame.
        for (size_t s = frames - fade; s < frames; ++s)
            for (int c = 0; c < out.channels; ++c)
                mix[s * out.channels + c] *= double(frames - 1 - s) / double(fade);
    }
    // Runs after mixing and fading, so the peak and loudness it measures are those of the finished
    // sound.
    Normalise(mix, out.channels, peak, loudness);
    out.samples.assign(mix.begin(), mix.end());
    return out;
}

}  // namespace synth
