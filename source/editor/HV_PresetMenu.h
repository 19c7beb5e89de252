#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace halvane
{
/** The preset browser: a combo box without items of its own that mirrors the presets folder
    tree in a fresh pop-up each time it opens, and keeps the presets it found in two parallel
    lists, depth first. Space or Return opens it; no other key changes the preset. */
class HV_PresetMenu : public juce::ComboBox
{
public:
    HV_PresetMenu() = default;

    bool keyPressed (const juce::KeyPress&) override;
    void showPopup() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void refreshPresetList (const juce::String& folder);
    void addPresetsFromFolder (juce::PopupMenu& menu, juce::String folder);
    void setModified (bool isModified);
    static void popupMenuFinished (int result, HV_PresetMenu* menu);

    /** Shows a preset that is not in the lists (or none, for an empty name), with nothing
        ticked, so that the browser never names a preset the instance did not load. */
    void showUnlisted (const juce::String& name);

    /** The name the browser stands for: the listed preset at currentIndex, or the unlisted one. */
    juce::String currentName() const;

    int currentIndex = 1;
    juce::String presetsFolder;
    int itemCounter = 0;
    juce::StringArray presetPaths;
    juce::StringArray presetNames;
    bool modified = false;

    std::function<void (const juce::File&)> revealFolder = [] (const juce::File& folder)
    { folder.revealToUser(); };

private:
    void scan (juce::PopupMenu& menu);
    void addPresetsFromFolder (juce::PopupMenu& menu, juce::String folder, int depth);

    juce::String unlistedName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_PresetMenu)
};
} // namespace halvane
