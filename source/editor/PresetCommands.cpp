#include "VortiqAudioProcessorEditor.h"

namespace
{
const juce::String initPresetName = "00 - INIT";
} // namespace

void VortiqAudioProcessorEditor::showProcessorPreset()
{
    const auto freshInstance = processor.presetIndex == 0.0f && processor.presetName.isEmpty();
    currentPresetName = freshInstance ? initPresetName : processor.presetName;
    const auto i = presetMenu.presetNames.indexOf (currentPresetName);

    if (i >= 0)
    {
        processor.presetIndex = (float)i;
        selectPresetAt (i);
    }
    else
    {
        // Naming a listed preset here would claim a sound the instance never loaded.
        processor.presetIndex = -1.0f;
        presetMenu.showUnlisted (freshInstance ? juce::String() : currentPresetName);
    }

    if (! freshInstance)
        presetMenu.setModified (processor.settings->presetModified);
}

void VortiqAudioProcessorEditor::selectPresetAt (int index)
{
    // Listeners are told asynchronously, after the caller has returned, so they find the index and
    // text already set.
    presetMenu.currentIndex = index;
    presetMenu.setText (presetMenu.presetNames[index], juce::sendNotificationAsync);
}

int VortiqAudioProcessorEditor::previousPresetIndex() const
{
    // With five presets, 3 gives 2, and both 0 and -1 wrap to 4. An index equal to the count, as
    // when the last entry has gone, gives the new last one. An empty list would give -1, so
    // callers check for that first.
    const auto count = presetMenu.presetPaths.size();
    const auto c = presetMenu.currentIndex;

    if (c > count)
        return 0;

    return c <= 0 ? count - 1 : c - 1;
}

void VortiqAudioProcessorEditor::selectPreviousPreset()
{
    if (presetMenu.presetPaths.isEmpty())
        return;

    selectPresetAt (previousPresetIndex());
}

void VortiqAudioProcessorEditor::selectNextPreset()
{
    const auto count = presetMenu.presetPaths.size();

    if (count == 0)
        return;

    // With five presets, 4 wraps to 0. With nothing selected, -1 leads to 0 as well.
    const auto next = presetMenu.currentIndex + 1;
    selectPresetAt (next < count ? next : 0);
}

void VortiqAudioProcessorEditor::savePreset()
{
    dialogs->chooseFileToSave ("Save Preset", processor.settings->userPresetsFolder, "*.hvp", [safeThis = SafePointer<VortiqAudioProcessorEditor> (this)] (const juce::File& file)
                               {
        if (safeThis == nullptr || file == juce::File())
            return;

        auto& editor = *safeThis;
        auto& settings = *editor.processor.settings;
        // Kept so that a failed write can put the name back, leaving the processor named after the
        // sound it had.
        const auto previousName = editor.processor.presetName;

        if (! editor.processor.savePresetFile (file))
        {
            editor.processor.presetName = previousName;
            editor.dialogs->showMessage ("Save Preset", "The preset could not be written to " + file.getFullPathName() + ".");
            return;
        }

        settings.userPresetsFolder = file;
        settings.presetModified = false;
        // Must come before the search below, or a newly created file would not be in the list.
        editor.presetMenu.refreshPresetList (settings.presetsPath);

        // Found by its path, not its name: a preset of the same name elsewhere in the tree, or
        // the first one when the file lies outside it, must not be loaded over the saved sound.
        const auto i = editor.presetMenu.presetPaths.indexOf (file.getFullPathName());

        if (i >= 0)
        {
            editor.selectPresetAt (i);
            return;
        }

        editor.currentPresetName = editor.processor.presetName;
        editor.processor.presetIndex = -1.0f;
        editor.presetMenu.modified = false;
        editor.presetMenu.showUnlisted (editor.processor.presetName); });
}

void VortiqAudioProcessorEditor::deletePreset()
{
    const juce::File presetsFolder (processor.settings->presetsPath);
    // An index outside the list yields an empty path, which the absolute path test below turns
    // away.
    const auto path = presetMenu.presetPaths[presetMenu.currentIndex];

    // Only a preset file listed from the presets tree is ever deleted: never a folder, never
    // anything outside it.
    const auto isDeletable = [presetsFolder] (const juce::File& f)
    { return f.existsAsFile() && f.hasFileExtension (".hvp") && f.isAChildOf (presetsFolder); };

    if (! juce::File::isAbsolutePath (path) || ! isDeletable (juce::File (path)))
        return;

    const juce::File file (path);
    // The file is captured by value, so the one named in the question is the one deleted even if
    // the selection moves meanwhile.
    dialogs->askOkCancel ("Delete preset", "Do you want to permanently delete " + file.getFileNameWithoutExtension() + "?", [safeThis = SafePointer<VortiqAudioProcessorEditor> (this), file, isDeletable] (bool ok)
                          {
        // Checked again because the file may have changed while the question was open. deleteFile
        // runs last, once the other tests have passed, and its failure leaves the menu as it was.
        if (! ok || safeThis == nullptr || ! isDeletable (file) || ! file.deleteFile())
            return;

        auto& editor = *safeThis;
        editor.presetMenu.refreshPresetList (editor.processor.settings->presetsPath);

        if (! editor.presetMenu.presetPaths.isEmpty())
            editor.selectPresetAt (editor.previousPresetIndex()); });
}

void VortiqAudioProcessorEditor::randomizeParameters()
{
    for (auto* parameter : processor.getParameters())
    {
        // Drawn for every parameter, so the sequence depends on the seed alone.
        const auto v = random.nextFloat();

        // HQ keeps its value even when it is not locked.
        if (processor.parameterLocks[(size_t)parameter->getParameterIndex()] != 0 || parameter == processor.hqParam)
            continue;

        parameter->setValueNotifyingHost (v);
    }

    markPresetModified();
}

void VortiqAudioProcessorEditor::reloadPreset()
{
    // An unlisted sound has no path here, so there is nothing to reload and no question is asked.
    const auto path = presetMenu.presetPaths[presetMenu.currentIndex];

    if (path.isEmpty())
        return;

    const auto name = presetMenu.presetNames[presetMenu.currentIndex];
    dialogs->askOkCancel ("Reload preset", "Discard your changes and reload " + name + "?", [safeThis = SafePointer<VortiqAudioProcessorEditor> (this), path] (bool ok)
                          {
        if (! ok || safeThis == nullptr)
            return;

        safeThis->processor.loadPresetFile (path);
        safeThis->processor.settings->presetModified = false;
        safeThis->presetMenu.setModified (false); });
}
