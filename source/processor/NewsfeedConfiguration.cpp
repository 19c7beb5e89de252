/*
 * Looks up the three parts of the news endpoint independently, so one may come from the
 * environment and another from the settings.
 */
#include "NewsfeedConfiguration.h"

namespace NewsfeedConfiguration
{
namespace
{
juce::String valueOf (const Source& source, const PluginSettings& settings)
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable (source.environmentVariable, {});
    if (fromEnvironment.isNotEmpty())
        return fromEnvironment;

    // The first entry with the name wins, even when its text is empty.
    for (const auto& setting : settings.customSettings)
        if (setting.name == source.customSetting)
            return setting.text;

    return {};
}
} // namespace

NewsfeedEndpoint endpointFor (const PluginSettings& settings)
{
    return { valueOf (baseUrl, settings), valueOf (path, settings), valueOf (credential, settings) };
}
} // namespace NewsfeedConfiguration
