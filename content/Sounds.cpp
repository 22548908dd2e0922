// The game's sounds, synthesised from small recipes: tones with pitch sweeps and envelopes,
// filtered noise, plucked strings and a crackling fire loop. Every recipe uses its own fixed
// seed, so a sound is the same on every run.
#include "content/Sounds.h"

#include <cmath>
#include <functional>
#include <map>
#include <random>

namespace content {

namespace {

// Turns a sound name into an audio clip by running a recipe that builds one buffer of float
// samples. BuildSound finds the recipe in the Recipes table and calls it. The recipe layers calls
// to AddTone, AddNoise and AddPluck, which add into the buffer from a start time in seconds and
// lengthen it when needed, so layers may overlap. Echo works on what is already in the buffer, so
// it has to come after the layers. Finish then sets the level and the ending, except for the fire
// loop, which does its own levelling.
constexpr int kRate = 22050;
constexpr float kTau = 6.28318530718f;

using Buffer = std::vector<float>;

// Rounds down to whole samples: 0.07 s gives 1543, not 1543.5.
int Samples(float seconds) { return static_cast<int>(seconds * kRate); }

enum class Wave { Sine, Triangle, Square, Saw };

// Only the fraction of the phase counts, so 2.25 turns reads the same point as 0.25. The sine
// starts at 0, but the triangle starts at 1, the square at 0.7 and the saw at -1, so those three
// need the attack in Env to begin without a jump.
float Osc(Wave w, float phase) {  // phase in turns
    float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(kTau * p);
        case Wave::Triangle: return 4.0f * std::abs(p - 0.5f) - 1.0f;
        case Wave::Square: return p < 0.5f ? 0.7f : -0.7f;
        case Wave::Saw: return 2.0f * p - 1.0f;
    }
    return 0;
}

/// Attack, then an exponential decay towards silence over the rest of the note.
float Env(float t, float len, float attack, float curve = 4.0f) {
    if (t < 0 || t > len) return 0;
    // With an attack of 0 this test fails for every t that gets here, so the division is skipped.
    if (t < attack) return t / attack;
    // u runs from 0 to 1 over the decay; the lower bound keeps the divisor above zero when the
    // attack fills the whole note.
    float u = (t - attack) / std::max(len - attack, 1e-4f);
    // The decay ends at 0.95 * exp(-curve), not at zero: about 0.017 for curve 4, but 0.78 for
    // curve 0.2, which makes a nearly held note.
    return std::exp(-curve * u) * (1.0f - u * 0.05f);
}

// The recipes fill this by position, so reordering the fields or inserting one would change sounds
// without a compile error wherever the types still fit.
struct Tone {
    Wave wave = Wave::Sine;
    float f0 = 440, f1 = 440;  // pitch slides from f0 to f1 (exponentially)
    float len = 0.2f;
    float gain = 0.5f;
    float attack = 0.005f;
    float curve = 4.0f;
    float vibrato = 0, vibratoRate = 6;  // relative depth, Hz
};

// Adds to the samples already there, and never shortens the buffer. Both pitches must be above
// zero, because their ratio is raised to a power.
void AddTone(Buffer& b, float at, const Tone& t) {
    int start = Samples(at), n = Samples(t.len);
    if (static_cast<int>(b.size()) < start + n) b.resize(static_cast<size_t>(start + n), 0.0f);
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        float s = static_cast<float>(i) / kRate;
        float u = s / t.len;
        // Equal times give equal pitch ratios: 700 to 1150 Hz passes about 897 Hz halfway, not
        // 925.
        float f = t.f0 * std::pow(t.f1 / t.f0, u);
        if (t.vibrato > 0) f *= 1.0f + t.vibrato * std::sin(kTau * t.vibratoRate * s);
        // The phase is summed step by step so the wave stays continuous while the pitch moves;
        // multiplying the current pitch by the elapsed time would give wrong pitches during a
        // slide.
        phase += f / kRate;
        b[static_cast<size_t>(start + i)] += Osc(t.wave, phase) * Env(s, t.len, t.attack, t.curve) * t.gain;
    }
}

// Also filled by position, but in another order than Tone: length and gain come first and the seed
// last.
struct Noise {
    float len = 0.2f, gain = 0.4f, attack = 0.002f, curve = 5.0f;
    float lowpass0 = 4000, lowpass1 = 4000;  // cut-off sweep, Hz
    float highpass = 0;                      // Hz, 0 = none
    uint32_t seed = 1;
};

void AddNoise(Buffer& b, float at, const Noise& nz) {
    int start = Samples(at), n = Samples(nz.len);
    if (static_cast<int>(b.size()) < start + n) b.resize(static_cast<size_t>(start + n), 0.0f);
    // A fresh generator per call makes the burst depend on its seed alone, not on earlier sounds.
    // The standard fixes the engine's numbers but not the distribution's, so another standard
    // library may give other samples.
    std::mt19937 rng(nz.seed);
    std::uniform_real_distribution<float> uni(-1.0f, 1.0f);
    float lp = 0, lp2 = 0, hpPrev = 0, hpOut = 0;
    for (int i = 0; i < n; ++i) {
        float s = static_cast<float>(i) / kRate;
        float u = s / nz.len;
        // The cut-off moves in a straight line in Hz, unlike the pitch slide in AddTone.
        float cut = nz.lowpass0 + (nz.lowpass1 - nz.lowpass0) * u;
        // Smoothing factor of a one-pole low-pass: 900 Hz gives about 0.23 and 4000 Hz about 0.68.
        // A higher cut-off follows the input more closely.
        float a = 1.0f - std::exp(-kTau * cut / kRate);
        float x = uni(rng);
        lp += a * (x - lp);
        lp2 += a * (lp - lp2);  // two poles: a softer noise
        float y = lp2;
        if (nz.highpass > 0) {
            // One-pole high-pass: it passes on changes of the input and lets a steady level die
            // away. For 800 Hz k is about 0.81. hpPrev must hold the unfiltered y, so it is stored
            // before y is replaced.
            float rc = 1.0f / (kTau * nz.highpass), dt = 1.0f / kRate, k = rc / (rc + dt);
            hpOut = k * (hpOut + y - hpPrev);
            hpPrev = y;
            y = hpOut;
        }
        b[static_cast<size_t>(start + i)] += y * Env(s, nz.len, nz.attack, nz.curve) * nz.gain * 2.0f;
    }
}

/// A plucked string (Karplus-Strong), for the bow's twang and the barbecue tune.
void AddPluck(Buffer& b, float at, float freq, float len, float gain, uint32_t seed, float damping = 0.996f) {
    int start = Samples(at), n = Samples(len);
    if (static_cast<int>(b.size()) < start + n) b.resize(static_cast<size_t>(start + n), 0.0f);
    // The ring length sets the pitch and is cut to whole samples, so notes come out slightly
    // sharp: 196 Hz needs 112.5 samples and gets 112. The frequency must be above zero.
    int period = std::max(2, static_cast<int>(kRate / freq));
    std::vector<float> ring(static_cast<size_t>(period));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> uni(-1.0f, 1.0f);
    for (auto& v : ring) v = uni(rng);
    size_t idx = 0;
    for (int i = 0; i < n; ++i) {
        size_t next = (idx + 1) % ring.size();
        float v = ring[idx];
        // Averaging neighbours wears down the high partials first, so the noise mellows into a
        // tone. Damping acts once per trip round the ring: at 196 Hz and 0.985, 0.25 s is about 49
        // trips, leaving less than half the level.
        ring[idx] = damping * 0.5f * (ring[idx] + ring[next]);
        idx = next;
        // Plucks do not go through Env, so the last 200 samples (about 9 ms) are ramped down here
        // to avoid a click.
        float fade = i > n - 200 ? static_cast<float>(n - i) / 200.0f : 1.0f;
        b[static_cast<size_t>(start + i)] += v * gain * fade;
    }
}

void Echo(Buffer& b, float delay, float feedback, int repeats) {
    int d = Samples(delay);
    size_t orig = b.size();
    // The repeats only set how much room is added at the end. Early sounds keep echoing until the
    // buffer runs out, which can be more than this many times.
    b.resize(orig + static_cast<size_t>(d * repeats), 0.0f);
    // Must run forwards: it reads samples that already hold echoes, so each echo feeds the next.
    // With feedback 0.3 the copies have levels 0.3, 0.09, 0.027 and so on.
    for (size_t i = static_cast<size_t>(d); i < b.size(); ++i) b[i] += b[i - static_cast<size_t>(d)] * feedback;
}

/// Brings the loudest sample to `peak` and fades the last few milliseconds out (no click).
void Finish(Buffer& b, float peak = 0.85f) {
    // Because the result is scaled to its own peak, the gains inside a recipe only matter relative
    // to each other; doubling them all changes nothing.
    float m = 0;
    for (float v : b) m = std::max(m, std::abs(v));
    // A silent or empty buffer is left alone, which avoids dividing by zero.
    if (m > 0) {
        float k = peak / m;
        for (float& v : b) v *= k;
    }
    int tail = std::min<int>(static_cast<int>(b.size()), Samples(0.01f));
    // Walks back from the end: the very last sample becomes 0 and the factor rises to nearly 1
    // over 220 samples.
    for (int i = 0; i < tail; ++i) b[b.size() - 1 - static_cast<size_t>(i)] *= static_cast<float>(i) / tail;
}

// Equal temperament: 3 gives about 523 Hz, 12 gives 880 Hz, and negative numbers go below A4.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// ---------------------------------------------------------------- the recipes
Buffer ButtonSound() {
    Buffer b;
    AddTone(b, 0, {Wave::Sine, 700, 1150, 0.07f, 0.7f, 0.002f, 5});
    AddTone(b, 0.005f, {Wave::Triangle, 1400, 2000, 0.04f, 0.15f, 0.002f, 6});
    return b;
}

Buffer Spawn() {
    Buffer b;
    int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) AddTone(b, i * 0.07f, {Wave::Triangle, Note(notes[i]), Note(notes[i]), 0.35f, 0.35f, 0.004f, 3});
    AddNoise(b, 0, {0.5f, 0.08f, 0.05f, 3, 9000, 9000, 4000, 11});
    // The last note ends at 0.56 s, and the echo adds 0.18 s of room after it.
    Echo(b, 0.09f, 0.3f, 2);
    return b;
}

Buffer Footstep() {
    Buffer b;
    AddNoise(b, 0, {0.07f, 0.7f, 0.002f, 7, 900, 300, 0, 21});
    AddTone(b, 0, {Wave::Sine, 120, 70, 0.06f, 0.4f, 0.002f, 6});
    return b;
}

Buffer BowAttack() {
    Buffer b;
    AddPluck(b, 0, 196, 0.25f, 0.6f, 31, 0.985f);
    AddNoise(b, 0.01f, {0.18f, 0.25f, 0.02f, 3, 2500, 6000, 800, 32});
    return b;
}

Buffer BowSkill() {
    Buffer b;
    for (int i = 0; i < 5; ++i) {
        // Each pluck starts 6% of 196 Hz above the one before, ending at about 243 Hz. Separate
        // seeds keep the five from being the same burst.
        AddPluck(b, i * 0.06f, 196.0f * (1 + i * 0.06f), 0.22f, 0.35f, 40 + i, 0.985f);
        // The cast is needed because braces reject an implicit int to uint32_t conversion; the
        // plain argument in the pluck call does not need it.
        AddNoise(b, i * 0.06f, {0.2f, 0.18f, 0.03f, 3, 2000, 7000, 900, static_cast<uint32_t>(50 + i)});
    }
    AddTone(b, 0, {Wave::Triangle, 330, 990, 0.6f, 0.2f, 0.05f, 2});
    return b;
}

Buffer SwordAttack() {
    Buffer b;
    AddNoise(b, 0, {0.2f, 0.6f, 0.04f, 3, 1200, 5000, 500, 61});
    AddTone(b, 0.02f, {Wave::Sine, 500, 900, 0.14f, 0.08f, 0.03f, 3});
    return b;
}

Buffer SwordSkill() {
    Buffer b;
    // The swishes last 0.24 s but start 0.19 s apart, so each runs into the next. The last ends at
    // 1.19 s, under the 1.3 s tone.
    for (int i = 0; i < 6; ++i) AddNoise(b, i * 0.19f, {0.24f, 0.45f, 0.06f, 2.5f, 1000, 4200, 400, static_cast<uint32_t>(70 + i)});
    AddTone(b, 0, {Wave::Saw, 180, 260, 1.3f, 0.06f, 0.1f, 1.5f, 0.05f, 5});
    return b;
}

Buffer ArrowHit() {
    Buffer b;
    AddTone(b, 0, {Wave::Sine, 210, 90, 0.12f, 0.8f, 0.001f, 5});
    AddNoise(b, 0, {0.05f, 0.5f, 0.001f, 8, 5000, 2000, 300, 81});
    return b;
}

Buffer SwordHit() {
    Buffer b;
    // The three partials are not whole multiples of each other (about 1 : 1.8 : 2.9), which sounds
    // like struck metal. The higher ones are shorter and decay faster.
    AddTone(b, 0, {Wave::Sine, 620, 600, 0.35f, 0.35f, 0.001f, 6});
    AddTone(b, 0, {Wave::Sine, 1130, 1100, 0.28f, 0.22f, 0.001f, 7});
    AddTone(b, 0, {Wave::Sine, 1790, 1750, 0.2f, 0.15f, 0.001f, 8});
    AddNoise(b, 0, {0.06f, 0.5f, 0.001f, 8, 7000, 3000, 800, 91});
    return b;
}

Buffer MonsterCry() {
    Buffer b;
    AddTone(b, 0, {Wave::Saw, 200, 130, 0.5f, 0.45f, 0.03f, 2.5f, 0.04f, 9});
    AddNoise(b, 0, {0.45f, 0.2f, 0.04f, 3, 800, 500, 0, 101});
    return b;
}

Buffer DinoDeath() {
    Buffer b;
    AddTone(b, 0, {Wave::Saw, 150, 45, 1.2f, 0.5f, 0.04f, 2.2f, 0.05f, 7});
    AddTone(b, 0, {Wave::Square, 75, 30, 1.2f, 0.25f, 0.05f, 2.5f, 0.03f, 5});
    AddNoise(b, 0, {1.1f, 0.3f, 0.05f, 2.5f, 900, 250, 0, 111});
    return b;
}

Buffer DinoRoar() {
    Buffer b;
    // The low curve holds this rise almost level, and the next tone enters 0.05 s before it ends,
    // at the same 120 Hz, so the two read as one roar.
    AddTone(b, 0, {Wave::Saw, 95, 120, 0.3f, 0.4f, 0.08f, 0.2f, 0.06f, 11});
    AddTone(b, 0.25f, {Wave::Saw, 120, 80, 0.8f, 0.5f, 0.02f, 2.2f, 0.07f, 13});
    AddNoise(b, 0, {1.0f, 0.35f, 0.1f, 2, 1200, 500, 0, 121});
    return b;
}

Buffer Victory() {
    Buffer b;
    int melody[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i) AddTone(b, i * 0.12f, {Wave::Square, Note(melody[i]), Note(melody[i]), 0.2f, 0.22f, 0.005f, 2});
    for (int n : {3, 7, 10, 15}) AddTone(b, 0.5f, {Wave::Triangle, Note(n), Note(n), 1.1f, 0.25f, 0.01f, 2});
    AddTone(b, 0.5f, {Wave::Square, Note(15), Note(15), 1.0f, 0.12f, 0.01f, 2.5f, 0.01f, 5});
    Echo(b, 0.15f, 0.25f, 2);
    return b;
}

Buffer PlayerDeath() {
    Buffer b;
    int notes[] = {-2, -5, -9, -14};
    // Each falling note also sags by 3%, roughly half a semitone.
    for (int i = 0; i < 4; ++i) AddTone(b, i * 0.18f, {Wave::Triangle, Note(notes[i]), Note(notes[i]) * 0.97f, 0.35f, 0.4f, 0.01f, 3});
    return b;
}

Buffer Bomb() {
    Buffer b;
    AddNoise(b, 0, {0.8f, 0.9f, 0.002f, 4, 3000, 200, 0, 131});
    AddTone(b, 0, {Wave::Sine, 110, 35, 0.6f, 0.8f, 0.002f, 4});
    return b;
}

Buffer PlayerHit() {
    Buffer b;
    AddTone(b, 0, {Wave::Square, 320, 170, 0.14f, 0.35f, 0.002f, 4});
    AddNoise(b, 0, {0.08f, 0.35f, 0.001f, 6, 3000, 1500, 200, 141});
    return b;
}

// The buffer begins with `at` seconds of silence, so Mix can lay pings together from sample 0 with
// no offset.
Buffer CoinPing(float at, float freq, float gain) {
    Buffer b;
    AddTone(b, at, {Wave::Sine, freq, freq, 0.25f, gain, 0.001f, 5});
    AddTone(b, at, {Wave::Sine, freq * 2.01f, freq * 2.01f, 0.18f, gain * 0.4f, 0.001f, 6});
    return b;
}

void Mix(Buffer& into, const Buffer& b) {
    if (into.size() < b.size()) into.resize(b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); ++i) into[i] += b[i];
}

Buffer CollectGold() {
    Buffer b;
    std::mt19937 rng(151);
    std::uniform_real_distribution<float> t(0.0f, 1.0f);
    for (int i = 0; i < 14; ++i) {
        // The random shift stays below 0.03 s, less than the 0.07 s step, so the coins keep their
        // order.
        float at = i * 0.07f + t(rng) * 0.03f;
        // Picks a semitone from 14 to 23, about 988 to 1661 Hz.
        float f = Note(14 + static_cast<int>(t(rng) * 10));
        Mix(b, CoinPing(at, f, 0.3f));
    }
    return b;
}

Buffer GoldSound() {
    Buffer b;
    Mix(b, CoinPing(0, Note(14), 0.5f));
    Mix(b, CoinPing(0.08f, Note(19), 0.5f));
    return b;
}

Buffer ShellDeath() {
    Buffer b;
    AddTone(b, 0, {Wave::Sine, 260, 120, 0.2f, 0.6f, 0.001f, 4});
    AddNoise(b, 0, {0.15f, 0.6f, 0.001f, 5, 4000, 1200, 300, 161});
    AddTone(b, 0.15f, {Wave::Triangle, 300, 90, 0.7f, 0.35f, 0.02f, 2.5f, 0.08f, 8});
    return b;
}

Buffer SnowmanDeath() {
    Buffer b;
    AddNoise(b, 0, {0.6f, 0.6f, 0.005f, 3, 6000, 1500, 1200, 171});
    AddTone(b, 0.05f, {Wave::Sine, 700, 180, 0.6f, 0.3f, 0.01f, 3});
    return b;
}

Buffer SelectBuff() {
    Buffer b;
    int notes[] = {12, 16, 19, 24};
    for (int i = 0; i < 4; ++i) AddTone(b, i * 0.06f, {Wave::Sine, Note(notes[i]), Note(notes[i]), 0.3f, 0.35f, 0.002f, 3});
    AddNoise(b, 0, {0.4f, 0.06f, 0.05f, 3, 10000, 10000, 5000, 181});
    Echo(b, 0.08f, 0.3f, 2);
    return b;
}

Buffer BuffRoll() {
    Buffer b;
    float at = 0;
    for (int i = 0; i < 22; ++i) {
        // The gap grows with the square of i, from 0.03 s to 0.14 s, so the ticks slow down like a
        // wheel coming to rest. A tick lasts 0.025 s, so ticks never overlap.
        float gap = 0.03f + 0.0025f * i * i / 10.0f;
        AddTone(b, at, {Wave::Square, 1500, 1300, 0.025f, 0.3f, 0.001f, 6});
        AddNoise(b, at, {0.02f, 0.2f, 0.001f, 6, 6000, 6000, 1000, static_cast<uint32_t>(190 + i)});
        at += gap;
    }
    return b;
}

Buffer Upgrade() {
    Buffer b;
    int notes[] = {3, 10, 15, 22};
    for (int i = 0; i < 4; ++i) AddTone(b, i * 0.08f, {Wave::Triangle, Note(notes[i]), Note(notes[i]), 0.4f, 0.35f, 0.003f, 3});
    AddTone(b, 0, {Wave::Sine, 300, 1200, 0.35f, 0.15f, 0.02f, 2});
    AddNoise(b, 0.2f, {0.5f, 0.08f, 0.05f, 3, 10000, 10000, 5000, 201});
    Echo(b, 0.1f, 0.3f, 2);
    return b;
}

/// Fire crackle under a light plucked tune, made seamless by folding its tail onto its head.
Buffer BarbecueFire() {
    constexpr float kLoop = 8.0f, kFold = 0.5f;
    // Sized up front for the loop plus the fold. All layers below end before 8.5 s, so none of
    // them lengthens it.
    Buffer b(static_cast<size_t>(Samples(kLoop + kFold)), 0.0f);
    // the bed: soft brown noise
    {
        std::mt19937 rng(211);
        std::uniform_real_distribution<float> uni(-1.0f, 1.0f);
        float lp = 0;
        for (auto& v : b) {
            // A very slow smoothing step, which leaves mostly a low rumble.
            lp += 0.02f * (uni(rng) - lp);
            v += lp * 0.9f;
        }
    }
    // crackles
    {
        std::mt19937 rng(212);
        std::uniform_real_distribution<float> t(0.0f, kLoop + kFold - 0.1f), g(0.1f, 0.35f);
        for (int i = 0; i < 70; ++i)
            AddNoise(b, t(rng), {0.02f, g(rng), 0.0005f, 9, 7000, 4000, 1500, static_cast<uint32_t>(300 + i)});
    }
    // the tune: a pentatonic figure, two bars of four beats at 120 per minute
    int tune[] = {3, 7, 10, 12, 10, 7, 5, 3, 0, 3, 5, 7, 10, 7, 5, 0};
    // The tune is played an octave below its table. The last pluck starts at 7.5 s and rings to
    // 8.4 s, past the loop point, so the fold carries it into the next round.
    for (int i = 0; i < 16; ++i) AddPluck(b, i * 0.5f, Note(tune[i] - 12), 0.9f, 0.25f, static_cast<uint32_t>(400 + i), 0.997f);
    for (int i = 0; i < 4; ++i) AddPluck(b, i * 2.0f, Note(-21 + (i % 2 ? 5 : 0)), 1.8f, 0.3f, static_cast<uint32_t>(500 + i), 0.998f);
    // fold the tail onto the head so the end runs into the start
    int loop = Samples(kLoop), fold = Samples(kFold);
    // At i = 0 the head is entirely the sample that followed the loop's last one, so the wrap is
    // continuous; the blend then returns to the head's own sound over 0.5 s.
    for (int i = 0; i < fold; ++i) {
        float w = static_cast<float>(i) / fold;
        b[static_cast<size_t>(i)] = b[static_cast<size_t>(i)] * w + b[static_cast<size_t>(loop + i)] * (1 - w);
    }
    b.resize(static_cast<size_t>(loop));
    // Measured after the fold and the cut, so the peak is that of the samples that are kept.
    float m = 0;
    for (float v : b) m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : b) v *= 0.7f / m;
    return b;
}

const std::map<std::string, std::function<Buffer()>>& Recipes() {
    // Built once, on the first call. It stores functions, so no sound is synthesised until
    // BuildSound asks for it.
    static const std::map<std::string, std::function<Buffer()>> r = {
        {"Button", ButtonSound},
        {"PlayerSpawn", Spawn},
        {"PlayerFootstep", Footstep},
        {"PlayerBowAttack", BowAttack},
        {"PlayerBowSkill", BowSkill},
        {"PlayerSwordAttack", SwordAttack},
        {"PlayerSwordSkill", SwordSkill},
        {"PlayerBowArrowHit", ArrowHit},
        {"PlayerSwordHit", SwordHit},
        {"MonsterCry", MonsterCry},
        {"DinosaurDeath", DinoDeath},
        {"DinosaurRoar", DinoRoar},
        {"Victory", Victory},
        {"PlayerDeath", PlayerDeath},
        {"Bomb", Bomb},
        {"PlayerHit", PlayerHit},
        {"CollectGold", CollectGold},
        {"Gold", GoldSound},
        {"TrutleShellDeath", ShellDeath},
        {"SnowmanDeath", SnowmanDeath},
        {"SelectBuff", SelectBuff},
        {"BuffRoll", BuffRoll},
        {"Upgrade", Upgrade},
        {"BarbecueFire", BarbecueFire},
    };
    return r;
}

}  // namespace

// The names come out in sorted order, because the table is a std::map.
std::vector<std::string> SoundNames() {
    std::vector<std::string> out;
    for (auto& [name, fn] : Recipes()) out.push_back(name);
    return out;
}

std::shared_ptr<eng::AudioClip> BuildSound(const std::string& name) {
    auto it = Recipes().find(name);
    if (it == Recipes().end()) return nullptr;
    // Nothing is cached here: every call synthesises the sound again.
    Buffer b = it->second();
    // The fade in Finish would bring the end of the fire loop to zero and leave a gap at each
    // wrap.
    if (name != "BarbecueFire") Finish(b);
    return eng::AudioClip::FromFloat(name, std::move(b), 1, kRate);
}

}  // namespace content
