#pragma once

#include <juce_core/juce_core.h>

/** The standalone app's door for its own settings file, which the framework's wrapper would
    otherwise read unchecked: its properties reader recurses once per nesting level, and the
    wrapper sizes memory by numbers taken from the file. */
namespace StandaloneSettingsInput
{
/** The user's configuration folder: XDG_CONFIG_HOME when it holds an absolute path, as the
    XDG base directory rules ask, otherwise ~/.config. */
juce::File configurationFolder();

/** True when the framework may read the file: it is missing, or it is one well-formed
    PROPERTIES document. Anything else is moved aside to a ".broken" file for the user to keep;
    false when it could not be moved and is still in the way. */
bool makeReadable (const juce::File& settingsFile);

/** Removes the values the wrapper would misuse: a saved plug-in state whose stated size is
    not that of its data, and window positions far outside any screen. */
void removeUnsafeValues (juce::PropertySet& settings);
} // namespace StandaloneSettingsInput
