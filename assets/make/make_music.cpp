// make_music: synthesises tarvik's background music, a short sea-shanty-like tune of our
// own in 6/8 (a squeeze-box melody over a plucked bass and a soft drum), and writes it as
// a 16-bit mono WAV file. scripts/make-assets encodes that file to MP3 with lame.
// Every sample comes from the code below and a seeded generator, so each run writes the
// same file.
//
// Usage: make_music <output.wav>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;
constexpr double kEighth = 1.0 / 6.0;  // seconds: a bar of 6/8 lasts one second

struct Note {
    int midi;  // 0: a rest
    int eighths;
};

// Sixteen bars in D dorian, each six eighths long.
const std::vector<std::vector<Note>> kTune = {
    {{69, 2}, {74, 1}, {74, 2}, {74, 1}}, {{72, 2}, {71, 1}, {69, 3}},
    {{67, 2}, {72, 1}, {72, 2}, {72, 1}}, {{71, 2}, {69, 1}, {67, 3}},
    {{65, 2}, {69, 1}, {69, 2}, {67, 1}}, {{65, 2}, {64, 1}, {62, 3}},
    {{64, 2}, {65, 1}, {67, 2}, {69, 1}}, {{74, 3}, {69, 3}},
    {{74, 2}, {76, 1}, {77, 2}, {76, 1}}, {{74, 2}, {72, 1}, {69, 3}},
    {{72, 2}, {74, 1}, {76, 2}, {74, 1}}, {{72, 2}, {71, 1}, {67, 3}},
    {{69, 2}, {74, 1}, {74, 2}, {72, 1}}, {{71, 2}, {69, 1}, {67, 2}, {65, 1}},
    {{64, 2}, {65, 1}, {67, 1}, {65, 1}, {64, 1}}, {{62, 6}},
};
// The bass root of each bar; the second beat takes its fifth.
const int kBass[16] = {50, 48, 48, 43, 41, 50, 48, 45, 50, 50, 48, 43, 45, 43, 45, 50};

double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

class Mix {
public:
    explicit Mix(double seconds) : samples_(static_cast<std::size_t>(seconds * kRate) + 1, 0.0) {}

    // A reed voice: a few harmonics, a gentle swell and release, a slow wobble.
    void Reed(double start, double length, double hz, double gain) {
        const int n = static_cast<int>(length * kRate);
        const int from = static_cast<int>(start * kRate);
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double env = std::min({1.0, t / 0.02, (length - t) / 0.04}) * (1.0 - 0.25 * t / length);
            const double wobble = 1.0 + 0.003 * std::sin(2 * kPi * 5.5 * t);
            const double ph = 2 * kPi * hz * wobble * t;
            const double v = std::sin(ph) + 0.5 * std::sin(2 * ph) + 0.3 * std::sin(3 * ph) + 0.15 * std::sin(5 * ph);
            Add(from + i, gain * std::max(0.0, env) * v);
        }
    }

    // A plucked bass: quick attack, exponential decay.
    void Pluck(double start, double length, double hz, double gain) {
        const int n = static_cast<int>(length * kRate);
        const int from = static_cast<int>(start * kRate);
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double env = std::min(1.0, t / 0.005) * std::exp(-4.0 * t) * std::min(1.0, (length - t) / 0.02);
            const double ph = 2 * kPi * hz * t;
            Add(from + i, gain * env * (std::sin(ph) + 0.35 * std::sin(2 * ph)));
        }
    }

    // A soft drum: a falling low thump with a little noise.
    void Drum(double start, double gain, std::uint32_t& seed) {
        const int n = static_cast<int>(0.18 * kRate);
        const int from = static_cast<int>(start * kRate);
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            seed = seed * 1664525u + 1013904223u;
            const double noise = (seed >> 8) / 8388608.0 - 1.0;
            const double hz = 110.0 - 60.0 * t / 0.18;
            Add(from + i, gain * std::exp(-22.0 * t) * (std::sin(2 * kPi * hz * t) + 0.15 * noise));
        }
    }

    const std::vector<double>& Samples() const { return samples_; }

private:
    void Add(int i, double v) {
        if (i >= 0 && static_cast<std::size_t>(i) < samples_.size()) samples_[static_cast<std::size_t>(i)] += v;
    }
    std::vector<double> samples_;
};

void Put16(std::FILE* f, std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
void Put32(std::FILE* f, std::uint32_t v) {
    Put16(f, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(f, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_music <output.wav>\n");
        return 2;
    }
    constexpr int kRounds = 2;
    const double bars = 16.0 * kRounds;
    Mix mix(bars + 1.5);
    std::uint32_t seed = 20240601u;
    for (int round = 0; round < kRounds; ++round) {
        for (int bar = 0; bar < 16; ++bar) {
            const double barStart = (round * 16 + bar) * 1.0;
            double t = barStart;
            for (const Note& note : kTune[static_cast<std::size_t>(bar)]) {
                const double len = note.eighths * kEighth;
                if (note.midi) mix.Reed(t, len * 0.95, Hz(note.midi), 0.3);
                t += len;
            }
            const int root = kBass[bar];
            mix.Pluck(barStart, 0.5, Hz(root), 0.28);
            mix.Pluck(barStart + 0.5, 0.5, Hz(root + 7), 0.22);
            mix.Drum(barStart, 0.35, seed);
            mix.Drum(barStart + 0.5, 0.2, seed);
        }
    }
    // A closing chord on D.
    for (int m : {62, 65, 69}) mix.Reed(bars, 1.4, Hz(m), 0.12);
    mix.Pluck(bars, 1.4, Hz(38), 0.3);

    const auto& s = mix.Samples();
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    const double scale = peak > 0 ? 0.8 / peak : 0;

    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const auto bytes = static_cast<std::uint32_t>(s.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    Put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, kRate);
    Put32(f, kRate * 2);
    Put16(f, 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, bytes);
    for (double v : s) Put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * scale * 32767))));
    if (std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
