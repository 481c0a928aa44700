// Builds the plug-in's embedded audio: the flavour impulse responses and the noise
// loops for every supported sample rate, as 24-bit PCM WAV files.
//
//   vudu-audio-asset-generator <output folder>
//
// Everything is computed from the curves and seeds below, so the same source
// always gives the same files. No framework code: the build runs this before the
// rest of the project is compiled.
#include "engine/FlavorRateTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;
using Complex = std::complex<double>;

//==============================================================================
// In-place radix-2 FFT; the inverse is unscaled.
void fft (std::vector<Complex>& x, bool inverse)
{
    const auto n = x.size();

    for (size_t i = 1, j = 0; i < n; ++i)
    {
        auto bit = n >> 1;

        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;

        j ^= bit;

        if (i < j)
            std::swap (x[i], x[j]);
    }

    for (size_t len = 2; len <= n; len <<= 1)
    {
        const auto angle = (inverse ? 2.0 : -2.0) * pi / (double) len;
        std::vector<Complex> twiddle (len / 2);

        for (size_t k = 0; k < len / 2; ++k)
            twiddle[k] = std::polar (1.0, angle * (double) k);

        for (size_t start = 0; start < n; start += len)
        {
            for (size_t k = 0; k < len / 2; ++k)
            {
                const auto a = x[start + k];
                const auto b = x[start + k + len / 2] * twiddle[k];
                x[start + k] = a + b;
                x[start + k + len / 2] = a - b;
            }
        }
    }
}

size_t nextPowerOfTwo (size_t n)
{
    size_t p = 1;

    while (p < n)
        p <<= 1;

    return p;
}

//==============================================================================
// The flavours are drawn as analog filter curves (s-plane prototypes), so each
// one has the same shape at every sample rate up to that rate's Nyquist limit.
enum class Kind
{
    highPass1,
    highPass2,
    lowPass1,
    lowPass2,
    bell,
    lowShelf,
    highShelf
};

struct Section
{
    Kind kind;
    double frequency;
    double gainDb;
    double q;
};

Complex analogResponse (const Section& section, double frequency)
{
    const Complex s (0.0, frequency / section.frequency);
    const auto q = section.q;
    const auto a = std::pow (10.0, section.gainDb / 40.0);
    const auto rootA = std::sqrt (a);

    switch (section.kind)
    {
        case Kind::highPass1: return s / (s + 1.0);
        case Kind::highPass2: return s * s / (s * s + s / q + 1.0);
        case Kind::lowPass1:  return 1.0 / (s + 1.0);
        case Kind::lowPass2:  return 1.0 / (s * s + s / q + 1.0);
        case Kind::bell:      return (s * s + s * (a / q) + 1.0) / (s * s + s / (a * q) + 1.0);
        case Kind::lowShelf:  return a * (s * s + s * (rootA / q) + a) / (a * s * s + s * (rootA / q) + 1.0);
        case Kind::highShelf: return a * (a * s * s + s * (rootA / q) + 1.0) / (s * s + s * (rootA / q) + a);
    }

    return 1.0;
}

// Every flavour ends in a gentle analog band limit: besides sounding like real
// circuitry it spreads the main peak over a few samples at the high rates, where
// the responses carry more than unity gain.
const std::array<std::vector<Section>, FlavorRateTable::numSlots> flavorCurves {{
    // "Rich Buffer": a transformerless buffer's warmth: full low mids, a softened top.
    { { Kind::highPass1, 10.0, 0.0, 0.0 },
      { Kind::lowShelf, 150.0, 1.5, 0.6 },
      { Kind::bell, 250.0, 1.0, 0.5 },
      { Kind::highShelf, 6000.0, -2.0, 0.6 },
      { Kind::lowPass2, 26000.0, 0.0, 0.6 } },
    // "N-Type": transformer console, round low bump, lean low mids, upper-mid bite,
    // a gently rolled top.
    { { Kind::highPass2, 16.0, 0.0, 0.6 },
      { Kind::bell, 70.0, 2.5, 0.8 },
      { Kind::bell, 300.0, -1.0, 1.0 },
      { Kind::bell, 3200.0, 1.5, 1.0 },
      { Kind::lowPass2, 20000.0, 0.0, 0.6 } },
    // "S-Type": tight, clean low end, open presence and a lifted air band.
    { { Kind::highPass2, 30.0, 0.0, 0.707 },
      { Kind::lowShelf, 120.0, 0.8, 0.7 },
      { Kind::bell, 2500.0, 1.0, 0.6 },
      { Kind::highShelf, 10000.0, 2.5, 0.6 },
      { Kind::lowPass2, 40000.0, 0.0, 0.707 } },
    // "USA M Console": punchy lows, cleared low mids, bold presence, smooth top.
    { { Kind::highPass2, 20.0, 0.0, 0.6 },
      { Kind::bell, 100.0, 2.2, 0.7 },
      { Kind::bell, 400.0, -1.3, 1.2 },
      { Kind::bell, 5500.0, 2.0, 0.8 },
      { Kind::highShelf, 12000.0, -1.5, 0.7 },
      { Kind::lowPass2, 24000.0, 0.0, 0.7 } },
    // "British Green ": deep low shelf, lean low mids, a high sheen and open air.
    { { Kind::highPass1, 8.0, 0.0, 0.0 },
      { Kind::lowShelf, 50.0, 2.0, 0.7 },
      { Kind::bell, 200.0, -1.0, 1.0 },
      { Kind::bell, 8000.0, 2.0, 0.7 },
      { Kind::highShelf, 16000.0, 1.0, 0.7 },
      { Kind::lowPass2, 34000.0, 0.0, 0.7 } },
    // "Cheep Console": a budget desk's narrow band with a honky middle.
    { { Kind::highPass2, 140.0, 0.0, 0.8 },
      { Kind::bell, 1300.0, 2.0, 0.9 },
      { Kind::lowPass2, 6500.0, 0.0, 0.9 },
      { Kind::lowPass1, 11000.0, 0.0, 0.0 } },
    // "60s Surf": thin lows and a bright, lifted top that stops short of modern air.
    { { Kind::highPass2, 70.0, 0.0, 0.7 },
      { Kind::bell, 250.0, -1.0, 0.8 },
      { Kind::highShelf, 3500.0, 3.0, 0.7 },
      { Kind::bell, 9000.0, 1.0, 1.0 },
      { Kind::lowPass2, 13500.0, 0.0, 0.8 } },
    // "Analog+": tape-like head bump with its ripple, a touch of presence and a
    // rounded top.
    { { Kind::highPass2, 20.0, 0.0, 0.6 },
      { Kind::bell, 55.0, 2.2, 1.2 },
      { Kind::bell, 110.0, -0.6, 1.5 },
      { Kind::bell, 3000.0, 0.5, 0.6 },
      { Kind::highShelf, 10000.0, -1.5, 0.7 },
      { Kind::lowPass2, 20000.0, 0.0, 0.7 } },
}};

// The right channel models a second channel strip with ordinary component
// tolerances: slightly shifted corners and slightly smaller boosts.
constexpr double rightFrequencyFactor = 1.012;
constexpr double rightGainFactor = 0.94;

double curveMagnitude (const std::vector<Section>& curve, double frequency, bool rightChannel)
{
    Complex h = 1.0;

    for (auto section : curve)
    {
        if (rightChannel)
        {
            section.frequency *= rightFrequencyFactor;
            section.gainDb *= rightGainFactor;
        }

        h *= analogResponse (section, frequency);
    }

    return std::abs (h);
}

//==============================================================================
// Minimum-phase impulse response of a magnitude curve (homomorphic method): the
// causal response an analog circuit with that curve would have.
std::vector<double> minimumPhase (const std::vector<Section>& curve, bool rightChannel, double sampleRate, size_t fftSize)
{
    std::vector<Complex> spectrum (fftSize);

    for (size_t k = 0; k <= fftSize / 2; ++k)
    {
        const auto magnitude = curveMagnitude (curve, (double) k * sampleRate / (double) fftSize, rightChannel);
        spectrum[k] = std::log (std::max (magnitude, 1.0e-6));

        if (k > 0 && k < fftSize / 2)
            spectrum[fftSize - k] = spectrum[k];
    }

    fft (spectrum, true);

    for (size_t n = 0; n < fftSize; ++n)
    {
        const auto cepstrum = spectrum[n].real() / (double) fftSize;
        const auto fold = (n == 0 || n == fftSize / 2) ? 1.0 : (n < fftSize / 2 ? 2.0 : 0.0);
        spectrum[n] = cepstrum * fold;
    }

    fft (spectrum, false);

    for (auto& bin : spectrum)
        bin = std::exp (bin);

    fft (spectrum, true);

    std::vector<double> response (fftSize);

    for (size_t n = 0; n < fftSize; ++n)
        response[n] = spectrum[n].real() / (double) fftSize;

    return response;
}

Complex responseAt (const std::vector<double>& response, double frequency, double sampleRate)
{
    Complex sum = 0.0;
    const auto w = -2.0 * pi * frequency / sampleRate;

    for (size_t n = 0; n < response.size(); ++n)
        sum += response[n] * std::polar (1.0, w * (double) n);

    return sum;
}

size_t peakIndex (const std::vector<double>& x)
{
    size_t best = 0;

    for (size_t n = 1; n < x.size(); ++n)
        if (std::abs (x[n]) > std::abs (x[best]))
            best = n;

    return best;
}

/** One channel of a flavour response: the minimum-phase curve delayed so that its
    main peak sits at the rate's latency, faded out at its end and scaled so that,
    multiplied by the rate's level, it has unity gain at the reference frequency. */
std::vector<double> makeResponseChannel (int slot, bool rightChannel, const FlavorRateTable::Rate& rate)
{
    const auto length = (size_t) FlavorRateTable::responseLength (rate, slot);
    const auto fftSize = std::max ((size_t) 32768, 4 * nextPowerOfTwo (length));
    const auto minPhase = minimumPhase (flavorCurves[(size_t) slot], rightChannel, rate.sampleRate, fftSize);

    const auto peak = peakIndex (std::vector<double> (minPhase.begin(), minPhase.begin() + (long) length));
    const auto delay = (size_t) rate.latencySamples - std::min (peak, (size_t) rate.latencySamples); // checked below

    std::vector<double> response (length, 0.0);

    for (size_t n = delay; n < length; ++n)
        response[n] = minPhase[n - delay];

    const auto fadeLength = length / 5;

    for (size_t i = 0; i < fadeLength; ++i)
        response[length - fadeLength + i] *= 0.5 * (1.0 + std::cos (pi * (double) (i + 1) / (double) fadeLength));

    const auto gain = std::abs (responseAt (response, FlavorRateTable::referenceFrequency, rate.sampleRate));
    const auto target = 1.0 / (double) rate.level;

    for (auto& sample : response)
        sample *= target / gain;

    return response;
}

//==============================================================================
// Analog hiss with a faint mains hum, built to repeat without a seam: the noise is
// filtered twice round the loop so the filters start the recorded pass in their
// steady state, and the hum completes whole cycles within the loop.
struct SplitMix
{
    uint64_t state;

    double nextUniform() // (0, 1]
    {
        auto z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        return ((double) (z >> 11) + 1.0) / 9007199254740992.0;
    }

    double nextGaussian()
    {
        const auto u1 = nextUniform();
        const auto u2 = nextUniform();
        return std::sqrt (-2.0 * std::log (u1)) * std::cos (2.0 * pi * u2);
    }
};

struct Biquad
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double z1 = 0.0, z2 = 0.0;

    double process (double x)
    {
        const auto y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

    static Biquad normalised (double b0, double b1, double b2, double a0, double a1, double a2)
    {
        Biquad f;
        f.b0 = b0 / a0;
        f.b1 = b1 / a0;
        f.b2 = b2 / a0;
        f.a1 = a1 / a0;
        f.a2 = a2 / a0;
        return f;
    }

    static Biquad highPass (double frequency, double q, double sampleRate)
    {
        const auto w = 2.0 * pi * frequency / sampleRate;
        const auto alpha = std::sin (w) / (2.0 * q);
        const auto c = std::cos (w);
        return normalised ((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
    }

    static Biquad lowPass (double frequency, double q, double sampleRate)
    {
        const auto w = 2.0 * pi * frequency / sampleRate;
        const auto alpha = std::sin (w) / (2.0 * q);
        const auto c = std::cos (w);
        return normalised ((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
    }

    static Biquad highShelf (double frequency, double gainDb, double q, double sampleRate)
    {
        const auto a = std::pow (10.0, gainDb / 40.0);
        const auto w = 2.0 * pi * frequency / sampleRate;
        const auto alpha = std::sin (w) / (2.0 * q);
        const auto c = std::cos (w);
        const auto k = 2.0 * std::sqrt (a) * alpha;
        return normalised (a * ((a + 1.0) + (a - 1.0) * c + k),
                           -2.0 * a * ((a - 1.0) + (a + 1.0) * c),
                           a * ((a + 1.0) + (a - 1.0) * c - k),
                           (a + 1.0) - (a - 1.0) * c + k,
                           2.0 * ((a - 1.0) - (a + 1.0) * c),
                           (a + 1.0) - (a - 1.0) * c - k);
    }
};

constexpr double hissRmsDb = -34.0;     // "Noise" at 100 % plays the loop at -26 dB: about -60 dBFS
constexpr double humBelowHissDb = -22.0;
constexpr int humCyclesPerLoop = 300;   // about 50 Hz

std::vector<double> makeNoiseLoop (const FlavorRateTable::Rate& rate, uint64_t seed)
{
    const auto length = (size_t) FlavorRateTable::noiseLoopLength (rate);
    const auto fs = rate.sampleRate;

    SplitMix random { seed };
    std::vector<double> white (length);

    for (auto& w : white)
        w = random.nextGaussian();

    std::array<Biquad, 3> filters { Biquad::highPass (25.0, 0.6, fs),
                                    Biquad::highShelf (std::min (5000.0, 0.3 * fs), 3.0, 0.6, fs),
                                    Biquad::lowPass (std::min (16000.0, 0.42 * fs), 0.6, fs) };

    std::vector<double> hiss (length);

    for (int pass = 0; pass < 2; ++pass)
    {
        for (size_t n = 0; n < length; ++n)
        {
            auto x = white[n];

            for (auto& f : filters)
                x = f.process (x);

            hiss[n] = x;
        }
    }

    double sumSquares = 0.0;

    for (auto h : hiss)
        sumSquares += h * h;

    const auto hissGain = std::pow (10.0, hissRmsDb / 20.0) / std::sqrt (sumSquares / (double) length);
    const auto humRms = std::pow (10.0, (hissRmsDb + humBelowHissDb) / 20.0);
    const std::array<double, 3> harmonicLevels { 1.0, 0.35, 0.2 };
    const auto harmonicPower = 1.0 + 0.35 * 0.35 + 0.2 * 0.2;
    const auto humPeak = humRms * std::sqrt (2.0 / harmonicPower);

    std::vector<double> loop (length);

    for (size_t n = 0; n < length; ++n)
    {
        double hum = 0.0;

        for (size_t h = 0; h < harmonicLevels.size(); ++h)
        {
            const auto cycles = (double) (humCyclesPerLoop * (int) (h + 1));
            hum += harmonicLevels[h] * std::sin (2.0 * pi * cycles * (double) n / (double) length + 0.7 * (double) h);
        }

        loop[n] = hiss[n] * hissGain + hum * humPeak;
    }

    return loop;
}

//==============================================================================
void appendLittleEndian (std::vector<uint8_t>& out, uint32_t value, int numBytes)
{
    for (int i = 0; i < numBytes; ++i)
        out.push_back ((uint8_t) ((value >> (8 * i)) & 0xff));
}

bool writeWav24 (const std::string& path, const std::vector<std::vector<double>>& channels, double sampleRate)
{
    const auto numChannels = (uint32_t) channels.size();
    const auto numFrames = (uint32_t) channels.front().size();
    const auto dataBytes = numFrames * numChannels * 3;
    const auto rate = (uint32_t) sampleRate;

    std::vector<uint8_t> file;
    file.reserve (44 + dataBytes);
    file.insert (file.end(), { 'R', 'I', 'F', 'F' });
    appendLittleEndian (file, 36 + dataBytes, 4);
    file.insert (file.end(), { 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ' });
    appendLittleEndian (file, 16, 4);
    appendLittleEndian (file, 1, 2); // PCM
    appendLittleEndian (file, numChannels, 2);
    appendLittleEndian (file, rate, 4);
    appendLittleEndian (file, rate * numChannels * 3, 4);
    appendLittleEndian (file, numChannels * 3, 2);
    appendLittleEndian (file, 24, 2);
    file.insert (file.end(), { 'd', 'a', 't', 'a' });
    appendLittleEndian (file, dataBytes, 4);

    for (uint32_t n = 0; n < numFrames; ++n)
    {
        for (const auto& channel : channels)
        {
            const auto scaled = std::lround (channel[n] * 8388607.0);
            const auto clipped = std::clamp (scaled, -8388608L, 8388607L);
            appendLittleEndian (file, (uint32_t) clipped, 3);
        }
    }

    // An unchanged file keeps its time stamp, so the build does not embed and
    // recompile eighty files after an edit that changed none of them.
    {
        std::ifstream existing (path, std::ios::binary);
        const std::vector<uint8_t> old ((std::istreambuf_iterator<char> (existing)), std::istreambuf_iterator<char>());

        if (old == file)
            return true;
    }

    std::ofstream stream (path, std::ios::binary);
    stream.write (reinterpret_cast<const char*> (file.data()), (std::streamsize) file.size());
    return stream.good();
}

std::string rateName (const FlavorRateTable::Rate& rate)
{
    return std::to_string ((long) rate.sampleRate);
}

bool fail (const std::string& message)
{
    std::fprintf (stderr, "audio asset generator: %s\n", message.c_str());
    return false;
}

/** The properties the engine relies on; a design change that breaks one stops the build. */
bool checkResponse (const std::vector<double>& channel, const FlavorRateTable::Rate& rate, const std::string& name)
{
    if (peakIndex (channel) != (size_t) rate.latencySamples)
        return fail (name + ": main peak is not at the latency");

    if (std::abs (channel[peakIndex (channel)]) >= 0.99)
        return fail (name + ": response would clip");

    return true;
}

bool writeRate (const FlavorRateTable::Rate& rate, const std::string& folder, bool report)
{
    for (int slot = 0; slot < FlavorRateTable::numSlots; ++slot)
    {
        const auto name = "flavor_" + rateName (rate) + "_" + std::to_string (slot) + ".wav";
        const std::vector<std::vector<double>> channels { makeResponseChannel (slot, false, rate),
                                                          makeResponseChannel (slot, true, rate) };

        for (const auto& channel : channels)
            if (! checkResponse (channel, rate, name))
                return false;

        if (report)
        {
            const auto h = responseAt (channels[0], FlavorRateTable::referenceFrequency, rate.sampleRate);
            const auto delayPhase = 2.0 * pi * FlavorRateTable::referenceFrequency * rate.latencySamples / rate.sampleRate;
            std::printf ("%-24s peak %.4f  phase at 1 kHz %+.1f deg\n", name.c_str(),
                         channels[0][(size_t) rate.latencySamples],
                         std::remainder (std::arg (h) + delayPhase, 2.0 * pi) * 180.0 / pi);
        }

        if (! writeWav24 (folder + "/" + name, channels, rate.sampleRate))
            return fail ("cannot write " + name);
    }

    const auto name = "noise_" + rateName (rate) + ".wav";
    const auto seed = 0x5eed0000ull + (uint64_t) rate.sampleRate;

    if (! writeWav24 (folder + "/" + name, { makeNoiseLoop (rate, seed) }, rate.sampleRate))
        return fail ("cannot write " + name);

    return true;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <output folder> [--report]\n", argv[0]);
        return 2;
    }

    const std::string folder = argv[1];
    const bool report = argc > 2 && std::string (argv[2]) == "--report";

    for (const auto& rate : FlavorRateTable::rates)
        if (! writeRate (rate, folder, report))
            return 1;

    return 0;
}
