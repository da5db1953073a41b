// tuppino_synth RECIPE.json OUT.wav
//
// Renders a sound recipe to a 16-bit, 48 kHz WAV file (mono for effects, stereo allowed for
// music). Exit status 0 on success; a bad recipe is reported as "FILE: place: problem".
//
// Recipe (JSON object):
//   "channels"     1 (default) or 2
//   "length"       seconds; or, for music, "tempo" (beats per minute) with "bars" and
//                  "beatsPerBar" (default 4): the length is then exactly that many beats
//   "loop"         true for a loop: the length is kept to the sample, and whatever rings
//                  past the end (releases, filter tails) is wrapped onto the beginning, so
//                  the loop has no click where it restarts. A non-loop gets a 5 ms fade-out.
//   "peak"         the largest sample after normalising, 0.01 .. 1 (default 0.9); the mix
//                  is always scaled to it, so it never clips
//   "loudness"     dBFS, -60 .. 0: scale the mix to this loudness (the RMS of its loudest
//                  100 ms) instead, with "peak" as the ceiling. Effects use it, so that
//                  none stands out however its peaks lie.
//   "seed"         seed of the noise generator (default 1): a recipe always renders the same
//   "layers"       list of layers, mixed by adding them up
//
// Layer (JSON object):
//   "wave"         "sine" (default), "square", "triangle", "saw" or "noise"
//   "gain"         level before mixing (default 1)
//   "pan"          -1 left .. 1 right, constant power (stereo recipes only)
//   "duty"         square wave's high fraction (default 0.5); the wave is shifted to a zero
//                  mean whatever the duty
//   "adsr"         {"attack", "decay", "release" in seconds, "sustain" 0..1}; defaults
//                  attack 0.005, decay 0, sustain 1, release 0.05. The release follows the
//                  end of each note's gate.
//   "lowpass", "highpass"   one-pole filter cut-offs in Hz (0 or absent: no filter)
//   A tone layer plays one note:
//   "freq"         Hz or a note name ("A4" = 440, "C#5", "Eb3"); not needed for noise
//   "chord"        semitone offsets played together, e.g. [0, 4, 7] (default [0])
//   "start"        seconds from the beginning (default 0)
//   "duration"     gate length in seconds (default: to the end of the sound)
//   "glideTo"      Hz or note: every voice glides to freq × glideTo/freq
//   "glide"        "exp" (default, even in pitch) or "linear" (even in Hz)
//   "glideTime"    seconds the glide takes (default: the gate length)
//   A sequence layer plays a pattern, repeated to the end of the sound (needs "tempo"):
//   "notes"        list of steps: a note name, notes joined by "+" for a chord
//                  ("C4+E4+G4"), "-" for a rest, "_" to hold the previous note a step longer
//   "step"         beats per step (default 1)
//   "gate"         fraction of a step a note is held (default 0.9)
//
// Example: {"length": 0.12, "peak": 0.8, "layers": [{"wave": "sine", "freq": 700,
//           "glideTo": 1400, "adsr": {"attack": 0.002, "decay": 0.08, "sustain": 0}}]}

#include <cstdio>
#include <fstream>

#include "Synth.h"
#include "platform/openal/WavWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tuppino_synth RECIPE.json OUT.wav\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw synth::RecipeError("cannot open");
        const synth::Sound sound = synth::Render(nlohmann::json::parse(in));
        plat::WavWriter out(argv[2], synth::kSampleRate, sound.channels);
        out.Append(sound.samples.data(), int(sound.Frames()));
        if (!out.Close()) throw synth::RecipeError(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        std::remove(argv[2]);  // no half-written sound for the build to take as done
        return 1;
    }
    return 0;
}
