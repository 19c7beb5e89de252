// The standalone app's settings file is outside input too: after the door, the framework's
// properties reader and the standalone wrapper must be able to take whatever is left.

#include "FuzzChecks.h"

#include "StandaloneSettingsInput.h"
#include "processor/XmlInput.h"

#include <cstring>

namespace
{
struct FuzzFolder
{
    FuzzFolder()
    {
        folder.createDirectory();
    }

    ~FuzzFolder()
    {
        folder.deleteRecursively();
    }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vortiq-fuzz-standalone", {}, false);
};

// What the framework's PropertiesFile does with a file it reads as XML.
void loadLikeThePropertiesFile (const juce::File& file, juce::PropertySet& settings)
{
    const auto document = juce::parseXMLIfTagMatches (file, "PROPERTIES");
    fuzz_checks::require (document != nullptr);

    for (auto* value : document->getChildWithTagNameIterator ("VALUE"))
    {
        const auto name = value->getStringAttribute ("name");
        if (name.isNotEmpty())
            settings.setValue (name, value->getFirstChildElement() != nullptr
                                         ? value->getFirstChildElement()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                         : value->getStringAttribute ("val"));
    }
}

// What the standalone wrapper reads at start.
void useLikeTheWrapper (const juce::PropertySet& settings)
{
    juce::MemoryBlock state;
    if (state.fromBase64Encoding (settings.getValue ("filterState")) && state.getSize() > 0)
    {
        fuzz_checks::require (state.getSize() <= static_cast<size_t> (XmlInput::maximumFileSize));
        if (const auto element = XmlInput::unwrapStateBlob (state.getData(), static_cast<int> (state.getSize())))
            fuzz_checks::readLikeTheProcessor (*element, true);
    }

    settings.getXmlValue ("audioSetup");
    settings.getBoolValue ("shouldMuteInput", true);

    for (auto* key : { "windowX", "windowY" })
        fuzz_checks::require (std::abs (settings.getIntValue (key, 0)) <= 1 << 20);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const FuzzFolder fuzzFolder;
    const auto& folder = fuzzFolder.folder;
    folder.deleteRecursively();
    folder.createDirectory();

    const auto file = folder.getChildFile ("Vortiq.settings");
    if (size > 0)
        file.replaceWithData (data, size);
    else
        file.create();

    fuzz_checks::require (StandaloneSettingsInput::makeReadable (file));

    // A file that was set aside is kept byte for byte.
    if (! file.exists())
    {
        juce::MemoryBlock backup;
        fuzz_checks::require (folder.getChildFile ("Vortiq.settings.broken").loadFileAsData (backup));
        fuzz_checks::require (backup.getSize() == size && (size == 0 || std::memcmp (backup.getData(), data, size) == 0));
        return 0;
    }

    juce::PropertySet settings;
    loadLikeThePropertiesFile (file, settings);
    StandaloneSettingsInput::removeUnsafeValues (settings);
    useLikeTheWrapper (settings);
    return 0;
}
