#include "HV_PresetMenu.h"

#include "components/ControlKeys.h"
#include "components/MenuAccessibility.h"

namespace halvane
{
namespace
{
// "Open presets folder" runs its own action; a negative ID keeps it apart from the presets,
// whose IDs are their positions plus one.
constexpr int openFolderItemId = -1;
// The presets folder is depth 0, so folders nested up to 16 levels below it are read and deeper
// ones add no presets.
constexpr int maxFolderDepth = 16;
} // namespace

bool HV_PresetMenu::keyPressed (const juce::KeyPress& key)
{
    return ControlKeys::menu (*this, key);
}

std::unique_ptr<juce::AccessibilityHandler> HV_PresetMenu::createAccessibilityHandler()
{
    return std::make_unique<MenuAccessibilityHandler> (*this, MenuAccessibilityHandler::Kind::choices);
}

// The menu built here is thrown away; the scan is run for the lists, so that they are filled
// before the pop-up is first opened.
void HV_PresetMenu::refreshPresetList (const juce::String& folder)
{
    presetsFolder = folder;
    juce::PopupMenu menu;
    scan (menu);
}

// Both lists start empty on every scan: entries left over from a longer earlier scan would
// stay reachable with previous and next, and could be deleted.
void HV_PresetMenu::scan (juce::PopupMenu& menu)
{
    itemCounter = 0;
    presetPaths.clear();
    presetNames.clear();
    addPresetsFromFolder (menu, presetsFolder);
}

// Appends at the current counter and does not clear the lists; scan() does that first.
void HV_PresetMenu::addPresetsFromFolder (juce::PopupMenu& menu, juce::String folder)
{
    addPresetsFromFolder (menu, std::move (folder), 0);
}

void HV_PresetMenu::addPresetsFromFolder (juce::PopupMenu& menu, juce::String folder, int depth)
{
    // A link from a folder to one of its parents would otherwise recurse without end.
    if (depth > maxFolderDepth)
        return;

    folder = juce::File::addTrailingSeparator (folder);

    if (! juce::File::isAbsolutePath (folder))
        return;

    auto entries = juce::File (folder).findChildFiles (juce::File::findFilesAndDirectories, false, "*");

    if (entries.size() >= 2)
    {
        // Natural order puts "Lead 2" before "Lead 10", and false leaves folders sorted among the
        // files instead of first.
        juce::File::NaturalFileComparator comparator (false);
        entries.sort (comparator);
    }

    for (const auto& entry : entries)
    {
        if (entry.isDirectory())
        {
            // The submenu is filled before it is added, because addSubMenu takes a copy.
            juce::PopupMenu subMenu;
            addPresetsFromFolder (subMenu, entry.getFullPathName(), depth + 1);
            menu.addSubMenu (entry.getFileName(), subMenu, true);
        }
        else if (entry.hasFileExtension (".hvp"))
        {
            const auto name = entry.getFileNameWithoutExtension();
            // IDs start at 1 because JUCE reports 0 for a dismissed menu. A folder with two
            // presets followed by one file gives IDs 1, 2 and 3 for positions 0, 1 and 2.
            menu.addItem (itemCounter + 1, name, true, itemCounter == currentIndex);
            presetNames.set (itemCounter, name);
            presetPaths.set (itemCounter, entry.getFullPathName());
            ++itemCounter;
        }
    }
}

void HV_PresetMenu::showPopup()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());
    scan (menu);

    menu.addSeparator();
    menu.addItem (juce::PopupMenu::Item ("Open presets folder").setID (openFolderItemId).setAction ([safeThis = SafePointer<HV_PresetMenu> (this)]
                                                                                                    {
        if (safeThis != nullptr)
            safeThis->revealFolder (juce::File (safeThis->presetsFolder)); }));

    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withItemThatMustBeVisible (currentIndex)
                             .withMinimumWidth (getWidth())
                             .withMaximumNumColumns (1)
                             .withStandardItemHeight (20);

    menu.showMenuAsync (options, juce::ModalCallbackFunction::forComponent (popupMenuFinished, this));
}

void HV_PresetMenu::popupMenuFinished (int result, HV_PresetMenu* menu)
{
    // The component may be deleted while the menu is open; forComponent then passes null.
    if (menu == nullptr)
        return;

    // Also needed after a dismissal, since the combo box otherwise still counts its pop-up as
    // open.
    menu->hidePopup();

    // Covers dismissal with 0 and the folder item with -1, which has already run its own action.
    if (result <= 0)
        return;

    menu->currentIndex = result - 1;
    menu->setText (menu->presetNames[menu->currentIndex], juce::sendNotificationAsync);
}

void HV_PresetMenu::setModified (bool isModified)
{
    modified = isModified;
    // The asterisk goes into the displayed text alone, so the stored names stay usable as they
    // are.
    setText (currentName() + (isModified ? "*" : ""), juce::sendNotificationAsync);
}

void HV_PresetMenu::showUnlisted (const juce::String& name)
{
    // An index of -1 matches no entry, so nothing is ticked and currentName() falls back to
    // unlistedName. The text changes silently, so no listener takes it for a choice.
    currentIndex = -1;
    unlistedName = name;
    setText (name, juce::dontSendNotification);
}

juce::String HV_PresetMenu::currentName() const
{
    // The range check also covers an index past the end after a rescan found fewer presets.
    return juce::isPositiveAndBelow (currentIndex, presetNames.size()) ? presetNames[currentIndex] : unlistedName;
}
} // namespace halvane
