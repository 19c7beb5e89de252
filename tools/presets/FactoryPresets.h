#pragma once

#include <array>
#include <vector>

/** One factory preset, in the units a user reads on the pedal. */
struct FactoryPreset
{
    const char* folder;
    const char* name;
    bool hq = false;
    bool power = true;
    float speedPercent = 50.0f; // with sync on, picks the division (see syncDivision)
    bool sync = false;
    bool vintage = false;
    float inputGainDb = 0.0f;
    float outputGainDb = 0.0f;
    float mixPercent = 100.0f;
};

/** The SPEED position in the middle of a tempo division's range, so the division survives
    rounding: division index = normalised SPEED × 26, truncated. */
constexpr float syncDivision (int index)
{
    return (static_cast<float> (index) + 0.5f) * 100.0f / 26.0f;
}

const std::vector<FactoryPreset>& factoryPresets();

/** The preset's values in the parameters' index order (HQ, BYP, SPEED, SYNC, VINT, IGAIN,
    OGAIN, MIX), in natural units: what the preset file stores and what LV2 ports take. */
std::array<float, 8> naturalValues (const FactoryPreset& preset);
