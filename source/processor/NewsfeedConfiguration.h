#pragma once

#include "PluginSettings.h"
#include "newsfeed/NewsfeedEndpoint.h"

/** Where the news endpoint is configured. Nothing is built in: each value comes from the
    environment variable or, when that is unset or empty, from the custom setting of the same
    meaning in the settings file. */
namespace NewsfeedConfiguration
{
struct Source
{
    const char* environmentVariable;
    const char* customSetting;
};

constexpr Source baseUrl{ "VORTIQ_NEWSFEED_URL", "newsfeedUrl" };
constexpr Source path{ "VORTIQ_NEWSFEED_PATH", "newsfeedPath" };
constexpr Source credential{ "VORTIQ_NEWSFEED_CREDENTIAL", "newsfeedCredential" };

NewsfeedEndpoint endpointFor (const PluginSettings&);
} // namespace NewsfeedConfiguration
