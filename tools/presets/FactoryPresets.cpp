#include "FactoryPresets.h"

namespace
{
// Tempo division indices (the engine's division table).
constexpr int twoBars = 8, wholeNote = 10, quarter = 16, eighth = 19, sixteenth = 22;
} // namespace

const std::vector<FactoryPreset>& factoryPresets()
{
    // Levels were matched by rendering the demo through vortiq-render and comparing RMS with
    // "00 - INIT" (within half a decibel), so that stepping through presets does not jump in
    // loudness; the driven ones carry an output trim for that. The parallel blends sit between
    // the fully wet and the dry level by nature: the output gain trims only the wet share.
    static const std::vector<FactoryPreset> presets{
        // folder, name, hq, power, speed %, sync, vintage, in dB, out dB, mix %
        { "01 Classic", "00 - INIT" },
        { "01 Classic", "Slow Deep Sweep", false, true, 12.0f, false, false, 0.0f, 0.0f, 100.0f },
        { "01 Classic", "Gentle Swirl", false, true, 30.0f, false, false, 0.0f, 0.0f, 100.0f },
        { "01 Classic", "Fast Vibrato", false, true, 88.0f, false, false, 0.0f, 0.0f, 100.0f },
        { "01 Classic", "Rotary Rush", false, true, 72.0f, false, false, 0.0f, 0.0f, 100.0f },
        { "02 Vintage", "Vintage Slow", false, true, 22.0f, false, true, 0.0f, 0.0f, 100.0f },
        { "02 Vintage", "Vintage Medium", false, true, 45.0f, false, true, 0.0f, 0.0f, 100.0f },
        { "02 Vintage", "Vintage Fast", false, true, 78.0f, false, true, 0.0f, 0.0f, 100.0f },
        { "03 Synced", "Sync Quarter Notes", false, true, syncDivision (quarter), true, false, 0.0f, 0.0f, 100.0f },
        { "03 Synced", "Sync Eighth Notes", false, true, syncDivision (eighth), true, false, 0.0f, 0.0f, 100.0f },
        { "03 Synced", "Sync Sixteenth Flutter", false, true, syncDivision (sixteenth), true, true, 0.0f, 0.0f, 100.0f },
        { "03 Synced", "Sync Whole Bar", false, true, syncDivision (wholeNote), true, false, 0.0f, 0.0f, 100.0f },
        { "03 Synced", "Sync Two Bar Drift", false, true, syncDivision (twoBars), true, true, 0.0f, 0.0f, 100.0f },
        { "04 Parallel", "Subtle Shimmer", false, true, 35.0f, false, false, 0.0f, 0.0f, 30.0f },
        { "04 Parallel", "Parallel Wash", false, true, 15.0f, false, false, 0.0f, 0.0f, 50.0f },
        { "04 Parallel", "Touch of Motion", false, true, 55.0f, false, true, 0.0f, 0.0f, 20.0f },
        { "05 Drive and HQ", "Hot Input", false, true, 40.0f, false, false, 12.0f, -12.0f, 100.0f },
        { "05 Drive and HQ", "HQ Deep Sweep", true, true, 12.0f, false, false, 0.0f, 0.0f, 100.0f },
        { "05 Drive and HQ", "HQ Hot Drive", true, true, 60.0f, false, false, 15.0f, -14.5f, 100.0f },
        { "05 Drive and HQ", "HQ Vintage Glow", true, true, 30.0f, false, true, 6.0f, -5.5f, 100.0f },
    };
    return presets;
}

std::array<float, 8> naturalValues (const FactoryPreset& preset)
{
    const auto onOff = [] (bool on)
    { return on ? 1.0f : 0.0f; };

    return { onOff (preset.hq), onOff (preset.power), preset.speedPercent, onOff (preset.sync), onOff (preset.vintage), preset.inputGainDb, preset.outputGainDb, preset.mixPercent };
}
