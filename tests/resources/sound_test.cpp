// A listening check without speakers: every sound has the length it should,
// stays clear of full scale, is not silent, and the music loops through
// matching, quiet levels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ResourceFiles.h"

namespace resources_test {
namespace {

constexpr double kRate = 44100.0;

double decibels(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

double peakOf(const std::vector<float>& samples, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < to && i < samples.size(); ++i) {
        peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
}

double rmsOf(const std::vector<float>& samples, size_t from, size_t to) {
    double sum = 0;
    size_t count = 0;
    for (size_t i = from; i < to && i < samples.size(); ++i, ++count) {
        sum += samples[i] * samples[i];
    }
    return count ? std::sqrt(sum / count) : 0.0;
}

struct SoundCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

// MP3 lengths include the encoder's padding of a few milliseconds.
const SoundCase kEffects[] = {
    {"select.wav", 0.05, 0.4},    {"move.wav", 0.1, 0.6},    {"capture.wav", 0.15, 0.8},
    {"illegal.wav", 0.15, 0.8},   {"jiangju.wav", 0.6, 2.5}, {"gamewin.wav", 1.0, 4.0},
    {"gamelose.wav", 1.0, 4.0},   {"button.mp3", 0.05, 0.4}, {"shop_open.mp3", 0.3, 1.5},
    {"shop_close.mp3", 0.3, 1.5}, {"buying.mp3", 0.4, 2.0},  {"exchange.mp3", 0.3, 1.5},
};

class Effect : public ::testing::TestWithParam<SoundCase> {};

TEST_P(Effect, HasItsLengthAndAClearLevel) {
    const SoundCase& sound = GetParam();
    const std::vector<float> samples = decodeSamples(resourceRoot() / "audio/sound" / sound.name);
    ASSERT_FALSE(samples.empty()) << "cannot decode " << sound.name;
    const double seconds = samples.size() / kRate;
    EXPECT_GE(seconds, sound.minSeconds);
    EXPECT_LE(seconds, sound.maxSeconds);
    const double peak = decibels(peakOf(samples, 0, samples.size()));
    EXPECT_LT(peak, -1.0) << "too close to full scale";
    EXPECT_GT(peak, -24.0) << "too quiet to hear over the music";
}

TEST_P(Effect, StartsAndEndsWithoutAClick) {
    const std::vector<float> samples =
        decodeSamples(resourceRoot() / "audio/sound" / GetParam().name);
    ASSERT_GT(samples.size(), 100u);
    EXPECT_LT(decibels(std::fabs(samples.front())), -40.0);
    EXPECT_LT(decibels(peakOf(samples, samples.size() - 20, samples.size())), -40.0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, Effect, ::testing::ValuesIn(kEffects), [](const auto& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
});

class Music : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        samples_ = decodeSamples(resourceRoot() / "audio/sound/bg.mp3");
    }
    static std::vector<float> samples_;
};
std::vector<float> Music::samples_;

TEST_F(Music, LastsAMinuteOrMoreWithoutClipping) {
    ASSERT_FALSE(samples_.empty());
    EXPECT_GE(samples_.size() / kRate, 60.0);
    const double peak = decibels(peakOf(samples_, 0, samples_.size()));
    EXPECT_LT(peak, -1.0);
    EXPECT_GT(peak, -12.0);
}

TEST_F(Music, LevelsMatchOnBothSidesOfTheLoopPoint) {
    ASSERT_GT(samples_.size(), 4 * kRate);
    const size_t second = static_cast<size_t>(kRate);
    const double head = decibels(rmsOf(samples_, 0, second));
    const double tail = decibels(rmsOf(samples_, samples_.size() - second, samples_.size()));
    EXPECT_NEAR(head, tail, 3.0);
    // the loop point passes through a rest: both sides well below the body
    const double body = decibels(rmsOf(samples_, 0, samples_.size()));
    EXPECT_LT(head, body - 10.0);
    EXPECT_LT(tail, body - 10.0);
}

TEST_F(Music, TheLoopJoinsWithoutAStep) {
    ASSERT_GT(samples_.size(), 1000u);
    const size_t edge = 441;  // 10 ms
    EXPECT_LT(decibels(peakOf(samples_, 0, edge)), -30.0);
    EXPECT_LT(decibels(peakOf(samples_, samples_.size() - edge, samples_.size())), -30.0);
}

}  // namespace
}  // namespace resources_test
