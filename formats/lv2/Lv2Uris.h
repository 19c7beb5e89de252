#pragma once

/** The bundle's own URIs. The plug-in's URI comes from the build, which also writes it into
    the Turtle files. */
namespace Lv2Uris
{
constexpr const char* plugin = VORTIQ_LV2_URI;
constexpr const char* ui = VORTIQ_LV2_URI "#ui";
constexpr const char* stateKey = VORTIQ_LV2_URI "#state";
// The bundle's presets hold their preset file's text under this key.
constexpr const char* presetKey = VORTIQ_LV2_URI "#preset";
constexpr const char* extrasAccess = VORTIQ_LV2_URI "#extrasAccess";

// The editor's extras on the atom ports.
constexpr const char* extrasType = VORTIQ_LV2_URI "#UiExtras";
constexpr const char* presetName = VORTIQ_LV2_URI "#presetName";
constexpr const char* presetIndex = VORTIQ_LV2_URI "#presetIndex";
constexpr const char* presetModified = VORTIQ_LV2_URI "#presetModified";
constexpr const char* editorWidth = VORTIQ_LV2_URI "#editorWidth";
constexpr const char* editorHeight = VORTIQ_LV2_URI "#editorHeight";
constexpr const char* locks = VORTIQ_LV2_URI "#locks";
constexpr const char* followHostTempo = VORTIQ_LV2_URI "#followHostTempo";
} // namespace Lv2Uris
