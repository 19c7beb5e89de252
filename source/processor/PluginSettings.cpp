/*
 * Loads and saves the settings record as one XML file. A load first sets the default folders, then
 * lets the file's attributes replace them, and last picks the user presets folder from the final
 * presetsPath. A missing, unreadable or outdated file leads to a save, which builds the XML afresh
 * from the record. The load therefore has to fill the record before anything saves it, or the file
 * would receive incomplete values.
 */
#include "PluginSettings.h"

#include "NumberText.h"
#include "XmlInput.h"

namespace
{
constexpr const char* pluginCode = "Vqtx";
constexpr const char* makerFolder = "Halvane";
constexpr const char* customSettingsTag = "CUSTOM_SETTINGS";

// Packs the characters into 32 bits with the first one in the top byte: "Vqtx" is 0x56717478,
// which gives "1450275960". The tags depend on it, so another code would no longer match existing
// files.
juce::String pluginCodeAsDecimal()
{
    juce::uint32 value = 0;
    for (auto* c = pluginCode; *c != 0; ++c)
        value = (value << 8) | static_cast<juce::uint8> (*c);
    return juce::String (value);
}

} // namespace

PluginSettings::PluginSettings (const juce::String& pluginNameToUse, int currentSettingsVersionToUse) :
    currentSettingsVersion (currentSettingsVersionToUse),
    settingsFileName (pluginNameToUse + ".hvs"),
    pluginName (pluginNameToUse)
{
}

juce::String PluginSettings::settingsTag()
{
    return "HVNPLG_" + legacySettingsTag();
}

juce::String PluginSettings::legacySettingsTag()
{
    return pluginCodeAsDecimal() + "_Plugin_Settings";
}

juce::String PluginSettings::findRootFolder()
{
    const auto overridden = juce::SystemStats::getEnvironmentVariable (rootFolderVariable, {});

    if (juce::File::isAbsolutePath (overridden))
        return juce::File (overridden).getFullPathName();

    return juce::File::getSpecialLocation (juce::File::commonDocumentsDirectory).getFullPathName();
}

void PluginSettings::setDefaultFolders()
{
    rootFolder = findRootFolder();

    // The paths are shown in the settings window and written to the settings file, so they
    // use the system's own separator.
    const auto separator = juce::File::getSeparatorString();
    // Folder paths end in a separator because file and folder names are appended to them directly.
    const auto maker = rootFolder + separator + makerFolder + separator;
    defaultSettingsFolder = maker + "Settings" + separator;
    defaultPresetsFolder = maker + "Presets" + separator + pluginName + separator;
    defaultIrFolder = maker + "IRs" + separator + pluginName + separator;
    defaultSamplesFolder = maker + "Samples" + separator + pluginName + separator;

    settingsPath = defaultSettingsFolder;
    presetsPath = defaultPresetsFolder;
    samplesPath = defaultSamplesFolder;
    irFilesPath = defaultIrFolder;
    // Until a file states its own version, the record counts as current, so a file that is ignored
    // does not look outdated to loadSettings and is not overwritten.
    fileSettingsVersion = currentSettingsVersion;
}

void PluginSettings::loadSettings()
{
    // A legacy file is deleted and the load restarts once; a second restart could only come
    // from a file that reappears, and then the defaults stand.
    for (int restartsLeft = 1;; --restartsLeft)
    {
        setDefaultFolders();

        const auto file = XmlInput::fileForPath (settingsPath + settingsFileName);
        if (file == juce::File() || ! file.existsAsFile())
        {
            // Creates the file only when its folder already exists; otherwise the defaults simply
            // stay in memory.
            saveSettings();
            break;
        }

        if (readSettingsFile (file, restartsLeft) == FileOutcome::replaced)
            continue;

        // Reading may have changed settingsPath by now, so the rewrite goes to the folder the file
        // names. A file of version 2 is rewritten when the current version is 3; one of version 4
        // is left as it is.
        if (fileSettingsVersion < currentSettingsVersion)
            saveSettings();
        break;
    }

    findUserPresetsFolder();
}

PluginSettings::FileOutcome PluginSettings::readSettingsFile (const juce::File& file, int restartsLeft)
{
    auto result = XmlInput::readFile (file);

    if (result.element == nullptr)
    {
        // The user keeps the unreadable file beside its place; only once it is safely out of
        // the way is a fresh default written, so nothing is ever overwritten.
        const auto backup = file.getParentDirectory().getNonexistentChildFile (settingsFileName + ".broken", {}, true);
        if (file.moveFileTo (backup))
            saveSettings();
        return FileOutcome::ignored;
    }

    const auto& element = *result.element;

    if (element.getTagName().equalsIgnoreCase (settingsTag()))
    {
        readAttributes (element);
        return FileOutcome::read;
    }

    // The order matters: the file is deleted only once its tag has matched and a restart is left.
    // If the deletion fails, the file is ignored and the defaults stand.
    if (element.getTagName().equalsIgnoreCase (legacySettingsTag()) && restartsLeft > 0 && file.deleteFile())
        return FileOutcome::replaced;

    return FileOutcome::ignored;
}

void PluginSettings::readAttributes (const juce::XmlElement& element)
{
    // Settings saved under another plug-in name change nothing in the record.
    if (element.getStringAttribute ("pluginName") != pluginName)
        return;

    // A missing version reads as 0, which makes loadSettings rewrite the file for any positive
    // current version.
    fileSettingsVersion = NumberText::leadingInt (element.getStringAttribute ("settingsVersion"));
    // A missing path attribute keeps the default set before; one that is present but empty
    // replaces it.
    presetsPath = element.getStringAttribute ("presetsPath", presetsPath);
    samplesPath = element.getStringAttribute ("samplesPath", samplesPath);
    settingsPath = element.getStringAttribute ("settingsPath", settingsPath);
    irFilesPath = element.getStringAttribute ("irFilesPath", irFilesPath);
    newsfeedDisabled = element.getBoolAttribute ("newsfeedDisabled", false);
    usingLegacyParameters = element.getBoolAttribute ("usingLegacyParameters", false);

    for (auto* child : element.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (customSettingsTag))
            continue;

        // Cleared only when the element is there, so that a repeated load does not add the entries
        // twice. Only the first such element is read.
        customSettings.clear();
        for (int i = 0; i < child->getNumAttributes(); ++i)
        {
            const auto text = child->getAttributeValue (i);
            customSettings.add ({ child->getAttributeName (i), NumberText::leadingNumber (text), i, text });
        }
        break;
    }
}

void PluginSettings::findUserPresetsFolder()
{
    const auto userFolder = XmlInput::fileForPath (presetsPath + "User/");
    userPresetsFolder = userFolder.isDirectory() ? userFolder : XmlInput::fileForPath (presetsPath);
}

std::unique_ptr<juce::XmlElement> PluginSettings::createSettingsElement() const
{
    auto element = std::make_unique<juce::XmlElement> (settingsTag());
    element->setAttribute ("pluginName", pluginName);
    // Writes the current version, not the one read, so the saved file no longer counts as
    // outdated.
    element->setAttribute ("settingsVersion", currentSettingsVersion);
    element->setAttribute ("presetsPath", presetsPath);
    element->setAttribute ("samplesPath", samplesPath);
    element->setAttribute ("settingsPath", settingsPath);
    element->setAttribute ("irFilesPath", irFilesPath);
    element->setAttribute ("newsfeedDisabled", newsfeedDisabled ? 1 : 0);
    element->setAttribute ("usingLegacyParameters", usingLegacyParameters ? 1 : 0);

    if (! customSettings.isEmpty())
    {
        auto* custom = element->createNewChildElement (customSettingsTag);
        for (const auto& setting : customSettings)
        {
            // An entry without text has only its number to save. A plain number is also written
            // from value: "0.50" goes out as 0.5, and a changed value reaches the file. For other
            // text, such as "12 dB", the text wins and a change to value alone is not saved.
            if (setting.text.isEmpty() || NumberText::isPlainNumber (setting.text))
                custom->setAttribute (setting.name, setting.value);
            else
                custom->setAttribute (setting.name, setting.text);
        }
    }

    return element;
}

bool PluginSettings::writeSettingsFile (const juce::File& file) const
{
    return file != juce::File() && file.getParentDirectory().isDirectory() && createSettingsElement()->writeTo (file);
}

bool PluginSettings::saveSettings()
{
    const bool written = writeSettingsFile (XmlInput::fileForPath (settingsPath + settingsFileName));

    // The next start looks for the file in the default folder only, so a moved settings folder
    // leaves a copy there that points at it, but only once the moved file really exists.
    if (written && settingsPath != defaultSettingsFolder)
        writeSettingsFile (XmlInput::fileForPath (defaultSettingsFolder + settingsFileName));

    // Reports the write to settingsPath alone; the copy in the default folder does not affect it.
    return written;
}
