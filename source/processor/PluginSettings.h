#pragma once

#include <juce_core/juce_core.h>

/** One free-form value of the settings file's CUSTOM_SETTINGS element. */
struct CustomSetting
{
    juce::String name;
    double value = 0.0;
    int index = 0;
    /** The attribute as read. Text that is not a number (the news endpoint) is written back
        as it was, so saving the settings never turns it into 0. */
    juce::String text;
};

/** The folder tree, the user options and the custom settings, mirrored in the settings file
    that all instances on the machine share. */
class PluginSettings
{
public:
    PluginSettings (const juce::String& pluginNameToUse, int currentSettingsVersionToUse);

    /** Fills the record from the defaults and the settings file, creating, migrating or
        rewriting the file as needed. */
    void loadSettings();

    /** Writes the settings file from the record; false when it could not be written into
        settingsPath. */
    bool saveSettings();

    /** The settings file's root tag, built from the plug-in code. */
    static juce::String settingsTag();
    static juce::String legacySettingsTag();

    /** The shared documents folder, or the folder named by the environment variable
        rootFolderVariable when it holds an absolute path. */
    static juce::String findRootFolder();
    static constexpr const char* rootFolderVariable = "VORTIQ_ROOT";

    juce::String rootFolder;
    juce::String defaultSettingsFolder, defaultPresetsFolder, defaultSamplesFolder;
    juce::String settingsPath, presetsPath, samplesPath;
    juce::String defaultIrFolder, irFilesPath;
    int currentSettingsVersion = 3;
    int fileSettingsVersion = 0;
    juce::String settingsFileName;
    juce::File userPresetsFolder;
    bool presetModified = false;
    bool newsfeedDisabled = false;
    bool usingLegacyParameters = false;
    juce::Array<CustomSetting> customSettings;

private:
    enum class FileOutcome
    {
        read,
        replaced,
        ignored
    };

    void setDefaultFolders();
    FileOutcome readSettingsFile (const juce::File& file, int restartsLeft);
    void readAttributes (const juce::XmlElement& element);
    void findUserPresetsFolder();
    bool writeSettingsFile (const juce::File& file) const;
    std::unique_ptr<juce::XmlElement> createSettingsElement() const;

    juce::String pluginName;

    JUCE_LEAK_DETECTOR (PluginSettings)
};
