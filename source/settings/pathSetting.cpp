/*
 * Runs one folder row, from the click on the browse button to a checked path. The click passes the
 * chooser a callback, which hands the chosen folder to folderChosen(); problemWith() then decides
 * whether it is accepted. The text field is read-only, and an accepted folder updates path and the
 * field together, so the two agree. The settings panel reads path directly when it saves.
 */
#include "pathSetting.h"

namespace halvane
{
pathSetting::pathSetting (const juce::String& captionText, const juce::String& initialPath, DialogSeam& dialogsToUse) :
    path (initialPath),
    dialogs (dialogsToUse)
{
    caption.setFont (juce::Font (15.0f, juce::Font::bold));
    caption.setJustificationType (juce::Justification::centredLeft);
    caption.setEditable (false, false, false);
    caption.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    caption.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    caption.setText (captionText, juce::dontSendNotification);

    pathEditor.setReadOnly (true);
    pathEditor.setCaretVisible (false);
    pathEditor.setMultiLine (false, true);
    pathEditor.setReturnKeyStartsNewLine (false);
    pathEditor.setScrollbarsShown (false);
    pathEditor.setPopupMenuEnabled (true);
    pathEditor.setText (path, true);

    browseButton.addListener (this);

    addAndMakeVisible (caption);
    addAndMakeVisible (pathEditor);
    addAndMakeVisible (browseButton);
    setSize (400, 30);
}

pathSetting::~pathSetting()
{
    browseButton.removeListener (this);
}

void pathSetting::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff393a3c));
}

void pathSetting::resized()
{
    caption.setBounds (8, 8, 64, 24);
    pathEditor.setBounds (80, 8, 240, 24);
    browseButton.setBounds (336, 8, 31, 24);
}

void pathSetting::buttonClicked (juce::Button*)
{
    // The callback may run after this row has been deleted. The SafePointer is null by then, so a
    // late answer is dropped.
    dialogs.chooseFolder ("Select new path...", juce::File::getSpecialLocation (juce::File::userHomeDirectory),
                          [row = juce::Component::SafePointer<pathSetting> (this)] (const juce::File& folder)
                          {
                              if (row != nullptr)
                                  row->folderChosen (folder);
                          });
}

void pathSetting::folderChosen (const juce::File& folder)
{
    // Cancelling must leave before the check below, which would report the empty path as a missing
    // folder.
    if (folder == juce::File())
        return;

    if (const auto problem = problemWith (folder); problem.isNotEmpty())
    {
        dialogs.showMessage ("Vortiq", problem + "\nThe setting was not changed.");
        return;
    }

    // A picked path ends in exactly one added separator if it had none: "/home/presets" is stored
    // as "/home/presets/". The initial path is kept as given.
    path = juce::File::addTrailingSeparator (folder.getFullPathName());
    pathEditor.setText (path, true);
}

juce::String pathSetting::problemWith (const juce::File& folder)
{
    const auto name = "\"" + folder.getFullPathName() + "\"";

    // Must come before the write test, because hasWriteAccess() on a path that does not exist
    // answers for its parent folder.
    if (! folder.isDirectory())
        return "The folder " + name + " does not exist.";

    if (! folder.hasWriteAccess())
        return "The folder " + name + " cannot be written.";

    return {};
}
} // namespace halvane
