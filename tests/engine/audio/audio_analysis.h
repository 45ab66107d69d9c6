#pragma once
// Measurements the audio tests make on rendered samples: level, length, pitch and spectrum.

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>
#include <vector>

namespace engine::test {

inline float Peak(std::span<const float> s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

inline double Rms(std::span<const float> s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

inline double Decibels(double ratio) { return 20 * std::log10(std::max(ratio, 1e-12)); }

// Index one past the last sample louder than the threshold; 0 for silence.
inline size_t SoundingEnd(std::span<const float> s, float threshold = 1e-3f) {
    for (size_t i = s.size(); i > 0; --i)
        if (std::abs(s[i - 1]) > threshold) return i;
    return 0;
}

inline size_t SoundingStart(std::span<const float> s, float threshold = 1e-3f) {
    for (size_t i = 0; i < s.size(); ++i)
        if (std::abs(s[i]) > threshold) return i;
    return s.size();
}

// Frequency from rising zero crossings, for clean tones.
inline double ZeroCrossingFrequency(std::span<const float> s, int sampleRate) {
    size_t first = 0, last = 0, crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (crossings++ == 0) first = i;
            last = i;
        }
    }
    return crossings < 2 ? 0 : double(crossings - 1) * sampleRate / double(last - first);
}

// Amplitude of one frequency (Goertzel), Hann-windowed so neighbours do not leak in.
inline double ToneAmplitude(std::span<const float> s, double frequency, int sampleRate) {
    const double w = 2 * std::numbers::pi * frequency / sampleRate;
    std::complex<double> sum = 0;
    double windowSum = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(s.size() - 1));
        sum += hann * s[i] * std::polar(1.0, -w * double(i));
        windowSum += hann;
    }
    return 2 * std::abs(sum) / windowSum;
}

// Power spectrum of a Hann-windowed frame (size a power of two), bins 0..size/2.
inline std::vector<double> PowerSpectrum(std::span<const float> frame) {
    const size_t n = frame.size();
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < n; ++i) x[i] = frame[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n)));
    for (size_t i = 1, j = 0; i < n; ++i) {  // bit reversal
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                std::complex<double> a = x[i + k], b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
    std::vector<double> power(n / 2 + 1);
    for (size_t k = 0; k < power.size(); ++k) power[k] = std::norm(x[k]);
    return power;
}

// Share of the energy above a frequency, over the whole sound, in frames of 2048 samples.
inline double EnergyShareAbove(std::span<const float> s, double frequency, int sampleRate) {
    constexpr size_t kFrame = 2048;
    std::vector<float> frame(kFrame);
    double above = 0, total = 0;
    const size_t firstBin = size_t(frequency * kFrame / sampleRate);
    for (size_t start = 0; start < s.size(); start += kFrame) {
        std::fill(frame.begin(), frame.end(), 0.0f);
        std::copy_n(s.begin() + long(start), std::min(kFrame, s.size() - start), frame.begin());
        std::vector<double> power = PowerSpectrum(frame);
        for (size_t k = 1; k < power.size(); ++k) {
            total += power[k];
            if (k >= firstBin) above += power[k];
        }
    }
    return total > 0 ? above / total : 0;
}

// Frequency of the strongest bin of a frame (size a power of two) starting at "start".
inline double DominantFrequency(std::span<const float> s, size_t start, size_t size, int sampleRate) {
    std::vector<float> frame(size, 0.0f);
    std::copy_n(s.begin() + long(start), std::min(size, s.size() - start), frame.begin());
    std::vector<double> power = PowerSpectrum(frame);
    size_t best = 1;
    for (size_t k = 1; k < power.size(); ++k)
        if (power[k] > power[best]) best = k;
    return double(best) * sampleRate / double(size);
}

}  // namespace engine::test
