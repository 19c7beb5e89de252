#include "StandaloneSettingsInput.h"

#include "processor/NumberText.h"
#include "processor/XmlInput.h"

namespace StandaloneSettingsInput
{
namespace
{
// The tag and the two keys the framework's properties file and standalone wrapper use.
constexpr const char* propertiesTag = "PROPERTIES";
constexpr const char* pluginStateKey = "filterState";
constexpr const char* windowPositionKeys[] = { "windowX", "windowY" };

// Far beyond any desktop, yet far enough from the limits of int that the wrapper's sums of
// position and size cannot overflow.
constexpr double largestWindowCoordinate = 1 << 20;

// The framework's own base-64 form, "<byte count>.<characters>": it allocates the stated
// count before it looks at the characters.
bool isPlausibleMemoryBlockText (const juce::String& text)
{
    static const juce::String alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

    if (! text.containsChar ('.'))
        return false;

    const auto count = text.upToFirstOccurrenceOf (".", false, false);
    const auto characters = text.fromFirstOccurrenceOf (".", false, false);

    if (count.isEmpty() || count.length() > 9 || ! count.containsOnly ("0123456789"))
        return false;

    const auto bytes = count.getLargeIntValue();
    if (bytes < 1 || bytes > XmlInput::maximumFileSize)
        return false;

    return characters.length() == (bytes * 8 + 5) / 6 && characters.containsOnly (alphabet);
}

bool isPlausibleWindowCoordinate (const juce::String& text)
{
    return NumberText::isPlainNumber (text) && std::abs (NumberText::leadingNumber (text)) <= largestWindowCoordinate;
}
} // namespace

juce::File configurationFolder()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

    if (juce::File::isAbsolutePath (fromEnvironment) && ! fromEnvironment.startsWithChar ('~'))
        return juce::File (fromEnvironment);

    return juce::File ("~/.config");
}

bool makeReadable (const juce::File& settingsFile)
{
    if (! settingsFile.existsAsFile())
        return true;

    const auto result = XmlInput::readFile (settingsFile);
    if (result.element != nullptr && result.element->hasTagName (propertiesTag))
        return true;

    const auto backup = settingsFile.getParentDirectory().getNonexistentChildFile (settingsFile.getFileName() + ".broken", {}, true);
    return settingsFile.moveFileTo (backup);
}

void removeUnsafeValues (juce::PropertySet& settings)
{
    if (settings.containsKey (pluginStateKey) && ! isPlausibleMemoryBlockText (settings.getValue (pluginStateKey)))
        settings.removeValue (pluginStateKey);

    for (const auto* key : windowPositionKeys)
        if (settings.containsKey (key) && ! isPlausibleWindowCoordinate (settings.getValue (key)))
            settings.removeValue (key);
}
} // namespace StandaloneSettingsInput
