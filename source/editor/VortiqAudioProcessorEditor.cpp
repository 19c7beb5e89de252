#include "VortiqAudioProcessorEditor.h"

#include "components/EmbeddedArtwork.h"
#include "components/EmbeddedFonts.h"
#include "newsfeed/UrlRules.h"

#include <cmath>

using halvane::EmbeddedArtwork;
using halvane::EmbeddedFonts;

namespace
{
juce::String aboutText (const ProductLinks& links)
{
    juce::StringArray lines;
    lines.add ("Analog modeled multi-stage phaser.");
    lines.add ({});
    lines.add ("Concept, DSP, Programming and GUI: " + links.author);
    lines.add ({});
    lines.add ("Visit " + links.webAddress + " to review this product EULA and to get support.");
    lines.add ({});
    lines.add ("Fonts: PT Sans by ParaType, under the ParaType Free Font License; Font Awesome 4.7.0 by Dave Gandy, under the SIL Open Font License 1.1.");
    return lines.joinIntoString ("\r\n");
}

// The bytes are wrapped as UTF-8 because juce::String expects plain ASCII from an ordinary char
// literal.
const juce::String rightsNotice = juce::CharPointer_UTF8 ("\xc2\xa9 Halvane. All rights reserved.");

// The small controls' disc: the foreground darkened by 1 / 1.4 per channel and made translucent.
juce::Colour knobBackgroundFor (juce::Colour foreground)
{
    return foreground.darker (0.4f).withAlpha ((juce::uint8)204);
}
} // namespace

VortiqAudioProcessorEditor::VortiqAudioProcessorEditor (VortiqAudioProcessor& p, std::unique_ptr<EditorDialogs> dialogsToUse, ProductLinks productLinks) :
    juce::AudioProcessorEditor (p),
    processor (p),
    aboutOverlay (aboutText (productLinks), rightsNotice),
    random ((juce::int64)juce::Time::getMillisecondCounter()),
    dialogs (std::move (dialogsToUse)),
    links (std::move (productLinks)),
    settingsWindow (*this, *p.settings, *dialogs)
{
    lookAndFeel = std::make_unique<pluginLookAndFeel> (*this);
    const auto translucentPanel = panelColour.withAlpha (0.85f);
    const auto translucentForeground = foregroundColour.withAlpha (0.85f);
    lookAndFeel->setColour (juce::PopupMenu::highlightedBackgroundColourId, foregroundColour);
    lookAndFeel->setColour (juce::PopupMenu::highlightedTextColourId, translucentPanel);
    lookAndFeel->setColour (juce::PopupMenu::backgroundColourId, translucentPanel);
    lookAndFeel->setColour (juce::PopupMenu::textColourId, foregroundColour);
    lookAndFeel->setColour (juce::BubbleComponent::backgroundColourId, translucentPanel);
    lookAndFeel->setColour (juce::BubbleComponent::outlineColourId, translucentForeground);
    lookAndFeel->setColour (juce::TooltipWindow::textColourId, translucentForeground);
    lookAndFeel->setColour (juce::Slider::textBoxBackgroundColourId, translucentPanel);
    lookAndFeel->setColour (juce::Slider::textBoxOutlineColourId, translucentForeground);
    lookAndFeel->setColour (juce::Slider::textBoxHighlightColourId, translucentForeground);
    lookAndFeel->setColour (juce::Slider::textBoxTextColourId, translucentForeground);
    setLookAndFeel (lookAndFeel.get());
    setOpaque (true);

    buildLogoMenu();
    buildPresetMenu();
    buildPresetBar();
    buildNewsComponent();
    buildPedal();
    buildSmallControls();

    for (auto* knob : filmStripKnobs)
        knob->locked = processor.parameterLocks[(size_t)knob->parameterIndex] != 0;

    for (auto* button : imageButtons)
        button->locked = processor.parameterLocks[(size_t)button->parameterIndex] != 0;

    addChildComponent (aboutOverlay);

    resizeCorner = std::make_unique<halvane::HV_ResizableCornerComponent> (this, &sizeConstrainer);
    resizeCorner->defaultWidth = designWidth;
    resizeCorner->defaultHeight = designHeight;
    addAndMakeVisible (*resizeCorner);
    resizeCorner->setName ("resizeCorner");
    resizeCorner->setAlpha (0.0f);

    addChildComponent (focusMark);
    setTitle (JucePlugin_Name);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    // A click on the backdrop gives the pedal the focus, so that Tab then enters it.
    setWantsKeyboardFocus (true);
    setFocusOrder();

    setSize (processor.editorWidth, processor.editorHeight);

    const auto* mainDisplay = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    const auto userArea = mainDisplay != nullptr ? mainDisplay->userArea : juce::Rectangle<int> (bigWidth, bigHeight);
    sizeConstrainer.setSizeLimits (smallWidth, smallHeight, userArea.getWidth(), userArea.getHeight());
    sizeConstrainer.setFixedAspectRatio (sizeRatio());
    setConstrainer (&sizeConstrainer);

    startTimer (50);
}

VortiqAudioProcessorEditor::~VortiqAudioProcessorEditor()
{
    // The base class outlives the lookAndFeel member, so it must let go of the pointer first. The
    // children that were given it directly are declared after it and are destroyed before it.
    setLookAndFeel (nullptr);
}

// As the pedal reads: the top bar from left to right, the pedal from top to bottom, then the
// row of small controls. Screen readers walk the same order.
void VortiqAudioProcessorEditor::setFocusOrder()
{
    juce::Component* const order[] = {
        &logoMenu, hqButton.get(), randButton.get(), resetButton.get(), prevButton.get(), &presetMenu, nextButton.get(), saveButton.get(), delButton.get(), newsComponent.get(), &pluginVersion,
        speedSlider.get(), &footswitch,
        vintageButton.get(), syncButton.get(), inputGainKnob.get(), outputGainKnob.get(), mixKnob.get(), moreButton.get()
    };

    int position = 0;
    for (auto* control : order)
        control->setExplicitFocusOrder (++position);
}

std::unique_ptr<juce::ComponentTraverser> VortiqAudioProcessorEditor::createKeyboardFocusTraverser()
{
    return focusMark.createKeyboardTraverser();
}

// The pedal itself has the focus after a click on its backdrop: Tab enters it at either end.
// Every other key goes on to the host.
bool VortiqAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::tabKey || ! hasKeyboardFocus (false))
        return false;

    const auto stops = juce::KeyboardFocusTraverser().getAllComponents (this);

    if (stops.empty())
        return false;

    focusMark.keyboardMoved();
    (key.getModifiers().isShiftDown() ? stops.back() : stops.front())->grabKeyboardFocus();
    return true;
}

void VortiqAudioProcessorEditor::buildLogoMenu()
{
    addAndMakeVisible (logoMenu);
    logoMenu.setName ("logoMenu");
    logoMenu.addListener (this);
    logoMenu.setEditableText (false);
    logoMenu.setLookAndFeel (lookAndFeel.get());
    logoMenu.isCommandMenu = true;
    logoMenu.setTitle ("Menu");
    logoMenu.setDescription ("Web links, About, Settings and the window size");

    for (const auto id : { juce::ComboBox::backgroundColourId, juce::ComboBox::outlineColourId, juce::ComboBox::buttonColourId, juce::ComboBox::arrowColourId })
        logoMenu.setColour (id, juce::Colours::transparentBlack);

    logoMenu.setColour (juce::ComboBox::textColourId, juce::Colour (0xff3d4145));

    auto* root = logoMenu.getRootMenu();
    logoMenu.addItem ("Visit Halvane Website", websiteItem);
    logoMenu.addItem ("Open Online Manual", manualItem);
    logoMenu.addSeparator();

    juce::PopupMenu online;
    online.addItem (videoChannelItem, "Halvane YouTube");
    online.addItem (socialPageItem, "Facebook Page");
    online.addItem (userGroupItem, "Facebook User Group");
    online.addItem (userAreaItem, "Halvane User Area");
    root->addSubMenu ("Halvane Online", online);
    logoMenu.addSeparator();

    logoMenu.addItem ("About", aboutItem);
    logoMenu.addSeparator();

    logoMenu.addItem ("Settings", settingsItem);
    logoMenu.addSeparator();

    // The standalone app has no host whose tempo it could follow.
    if (processor.wrapperType != juce::AudioProcessor::wrapperType_Standalone)
    {
        logoMenu.addItem ("Follow host tempo", followHostTempoItem);
        logoMenu.isItemTicked = [this] (int itemId)
        { return itemId == followHostTempoItem && processor.followHostTempo.load(); };
        logoMenu.addSeparator();
    }

    juce::PopupMenu size;
    size.addItem (smallSizeItem, "Small");
    size.addItem (defaultSizeItem, "Default");
    size.addItem (bigSizeItem, "Big");
    root->addSubMenu ("Size", size);
}

void VortiqAudioProcessorEditor::buildPresetMenu()
{
    presetMenu.refreshPresetList (processor.settings->presetsPath);
    addAndMakeVisible (presetMenu);
    presetMenu.setName ("presetMenu");
    presetMenu.addListener (this);
    presetMenu.setEditableText (false);
    presetMenu.setJustificationType (juce::Justification::centred);
    presetMenu.setLookAndFeel (lookAndFeel.get());

    for (const auto id : { juce::ComboBox::backgroundColourId, juce::ComboBox::outlineColourId, juce::ComboBox::buttonColourId })
        presetMenu.setColour (id, juce::Colours::transparentBlack);

    presetMenu.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffececec));
    presetMenu.setColour (juce::ComboBox::textColourId, foregroundColour);
    presetMenu.setTextWhenNothingSelected ("Default");
    presetMenu.setTitle ("Preset");
    presetMenu.setDescription ("Opens the list of presets");
    presetMenu.revealFolder = [this] (const juce::File& folder)
    { dialogs->revealInFileBrowser (folder); };

    shownHostPresetLoads = processor.hostPresetLoads;
    showProcessorPreset();
}

void VortiqAudioProcessorEditor::buildPresetBar()
{
    // The symbols are icon-font code points, which a screen reader would read as nonsense:
    // each button carries a spoken title, and a description where the title leaves the
    // outcome open.
    struct BarButton
    {
        std::unique_ptr<HV_TextButton>& button;
        const char* name;
        juce::String text;
        float fontHeight;
        const char* title;
        const char* description;
    };

    const BarButton buttons[] = {
        { prevButton, "prevButton", juce::String::charToString (0xf0d9), 18.0f, "Previous preset", "Loads the preset before this one" },
        { nextButton, "nextButton", juce::String::charToString (0xf0da), 18.0f, "Next preset", "Loads the preset after this one" },
        { saveButton, "saveButton", juce::String::charToString (0xf0c7), 14.0f, "Save preset", "Saves the current settings as a preset file" },
        { delButton, "delButton", juce::String::charToString (0xf00d), 14.0f, "Delete preset", "Deletes the current preset file, after asking" },
        { randButton, "randButton", juce::String::charToString (0xf074), 12.0f, "Randomise", "Sets every unlocked control except HQ to a random value" },
        { resetButton, "resetButton", juce::String::charToString (0xf01e), 12.0f, "Reload preset", "Discards your changes and loads the current preset again, after asking" },
        { hqButton, "hqButton", "HQ", 12.0f, "", "High quality: runs the circuit at twice the sample rate" },
    };

    for (const auto& entry : buttons)
    {
        entry.button = std::make_unique<HV_TextButton> (foregroundColour, foregroundColour);
        addAndMakeVisible (*entry.button);
        entry.button->setName (entry.name);
        entry.button->setButtonText (entry.text);
        entry.button->setTitle (entry.title);
        entry.button->setDescription (entry.description);
        entry.button->textButtonLookAndFeel->font = EmbeddedFonts::iconFont (entry.fontHeight);
        entry.button->addListener (this);
        // Commands are not switches: a screen reader would announce them as toggles. Both
        // text colours are the same, so nothing on screen depends on the state.
        entry.button->setClickingTogglesState (&entry.button == &hqButton);
    }

    hqButton->setTitle (processor.hqParam->getName (64));

    hqButton->textButtonLookAndFeel->font = EmbeddedFonts::boldFont (12.0f);
    hqButton->setColour (juce::TextButton::textColourOnId, foregroundColour);
    hqButton->setColour (juce::TextButton::textColourOffId, foregroundColour.withAlpha ((juce::uint8)128));

    addAndMakeVisible (pluginVersion);
    pluginVersion.setName ("pluginVersion");
    pluginVersion.setText (versionLine(), juce::dontSendNotification);
    pluginVersion.setJustificationType (juce::Justification::centred);
    pluginVersion.setLookAndFeel (lookAndFeel.get());
    pluginVersion.setColour (juce::Label::textColourId, foregroundColour);

    moreButton = std::make_unique<HV_TextButton> (foregroundColour, foregroundColour);
    addAndMakeVisible (*moreButton);
    moreButton->setName ("moreButton");
    moreButton->textButtonLookAndFeel->drawFrame = true;
    moreButton->textButtonLookAndFeel->font = EmbeddedFonts::boldFont (12.0f);
    moreButton->setButtonText ("MORE PLUGINS");
    moreButton->setTitle ("More plug-ins");
    moreButton->setDescription ("Opens the maker's product page in your web browser");
    moreButton->addListener (this);
    moreButton->setClickingTogglesState (false);
}

void VortiqAudioProcessorEditor::buildNewsComponent()
{
    newsComponent = std::make_unique<halvane::HV_NewsFeedComponent> (foregroundColour);
    addAndMakeVisible (*newsComponent);
    newsComponent->setName ("newsComponent");
    // Follows addAndMakeVisible, which would otherwise leave the component showing while the news
    // is switched off.
    newsComponent->setVisible (processor.newsFeed.newsEnabled);
    // Replaces the component's default opener, so that news links pass through the editor's own
    // check and dialogs.
    newsComponent->openLink = [this] (const juce::String& link)
    { openLink (link); };
}

void VortiqAudioProcessorEditor::buildPedal()
{
    backgroundImage = EmbeddedArtwork::background();
    pedalImage = EmbeddedArtwork::pedal();
    logoDrawable = EmbeddedArtwork::createLogoDrawable();

    if (logoDrawable != nullptr)
        logoDrawable->replaceColour (juce::Colours::black, foregroundColour);

    addAndMakeVisible (pedalView);
    pedalView.setName ("Plugin BG");
    // The pictures are scaled once per size or value and then only copied when the window repaints.
    pedalView.setBufferedToImage (true);

    speedSlider = std::make_unique<halvane::FilmStripKnob> (EmbeddedArtwork::knobStrip(), 128, false, processor.speedParam);
    addAndMakeVisible (*speedSlider);
    speedSlider->setName ("speedSlider");
    speedSlider->setBufferedToImage (true);
    speedSlider->setSliderStyle (juce::Slider::RotaryVerticalDrag);
    speedSlider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    speedSlider->setValuePopupEnabled (true, this);
    speedSlider->setLookAndFeel (lookAndFeel.get());
    speedSlider->addListener (this);
    speedSlider->setRange (0.0, 1.0, 0.0);
    speedSlider->setDoubleClickReturnValue (true, processor.speedParam->getDefaultValue(), juce::ModifierKeys::altModifier);
    speedSlider->editMode = false;
    speedSlider->lockMenuEnabled = true;
    filmStripKnobs.add (speedSlider.get());

    powerLed = std::make_unique<HV_Animation> (EmbeddedArtwork::led(), 2, false);
    addAndMakeVisible (*powerLed);
    powerLed->setName ("powerLed");
    powerLed->setBufferedToImage (true);
    powerLed->setSliderStyle (juce::Slider::RotaryVerticalDrag);
    powerLed->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    powerLed->setRange (0.0, 1.0, 0.0);
    powerLed->editMode = false;

    addAndMakeVisible (footswitch);
    footswitch.setName ("footswitch");
    footswitch.setBufferedToImage (true);
    footswitch.setImages (true, true, true, EmbeddedArtwork::footswitchUp(), 1.0f, juce::Colours::transparentBlack, {}, 1.0f, juce::Colours::transparentBlack, EmbeddedArtwork::footswitchDown(), 1.0f, juce::Colours::transparentBlack);
    footswitch.addListener (this);
    footswitch.setTitle (processor.powerParam->getName (64));
    footswitch.setDescription ("The footswitch: switches the effect in and out");
    footswitch.setSwitchState (processor.powerParam->getValue() != 0.0f);
    footswitch.setClickingTogglesState (false);
    footswitch.editMode = false;
    // The footswitch offers no lock, but the timer copies its flag into the lock table every
    // tick: it must land on Power's own slot, never on another parameter's lock.
    footswitch.parameterIndex = processor.powerParam->getParameterIndex();
    imageButtons.add (&footswitch);
}

void VortiqAudioProcessorEditor::buildSmallControls()
{
    const auto knobBackground = knobBackgroundFor (foregroundColour);

    const auto addCaption = [this] (HV_ResizableLabel& label, const char* name, const char* text)
    {
        addAndMakeVisible (label);
        label.setName (name);
        label.setText (text, juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        label.setColour (juce::Label::textColourId, foregroundColour);
    };

    const auto addKnob = [&, this] (std::unique_ptr<halvane::HV_ColorKnob>& knob, const char* name, HV_NewFloatParameter* parameter, double doubleClickValue)
    {
        knob = std::make_unique<halvane::HV_ColorKnob> (knobBackground, foregroundColour, parameter);
        addAndMakeVisible (*knob);
        knob->setName (name);
        knob->addListener (this);
        knob->setRange (0.0, 1.0, 0.0);
        knob->setDoubleClickReturnValue (true, doubleClickValue, juce::ModifierKeys::altModifier);
        knob->lockMenuEnabled = false;
    };

    const auto addSwitch = [&, this] (std::unique_ptr<halvane::HV_ColorButton>& button, const char* name, const HV_NewFloatParameter* parameter)
    {
        button = std::make_unique<halvane::HV_ColorButton> (knobBackground, foregroundColour);
        addAndMakeVisible (*button);
        button->setName (name);
        button->setTitle (parameter->getName (64));
        button->addListener (this);
        button->setButtonText ({});
        button->setClickingTogglesState (true);
    };

    addCaption (inputGainLabel, "inputGainLabel", "IN");
    addKnob (inputGainKnob, "inputGainKnob", processor.inputGainParam, 0.5);
    addCaption (outputGainLabel, "outputGainLabel", "OUT");
    addKnob (outputGainKnob, "outputGainKnob", processor.outputGainParam, 0.5);
    addCaption (mixLabel, "mixLabel", "MIX");
    addKnob (mixKnob, "mixKnob", processor.mixParam, 1.0);
    addCaption (syncLabel, "syncLabel", "SYNC");
    addSwitch (syncButton, "syncButton", processor.syncParam);
    syncButton->setDescription ("Locks the speed to note divisions");
    addCaption (vintageLabel, "vintageLabel", "VINTAGE");
    addSwitch (vintageButton, "vintageButton", processor.vintageParam);
    vintageButton->setDescription ("Removes the feedback, for the older, gentler voicing");
}

void VortiqAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Set before the backdrop is rendered, because renderBackdrop reads both. At 1050 by 810 each
    // is 1.5.
    scaleX = (float)getWidth() / 700.0f;
    scaleY = (float)getHeight() / 540.0f;

    // An empty image has width 0, so the first paint renders the backdrop. After that only a
    // change of size does.
    if (backdrop.getWidth() != getWidth() || backdrop.getHeight() != getHeight())
        backdrop = renderBackdrop();

    g.drawImageAt (backdrop, 0, 0);
}

// The backdrop changes only with the size, so it is drawn once per size and then copied: the
// scaled texture is the most expensive thing in a paint.
juce::Image VortiqAudioProcessorEditor::renderBackdrop() const
{
    // A JUCE image needs at least one pixel each way. Its memory is left uncleared because fillAll
    // overwrites it at once.
    juce::Image image (juce::Image::RGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), false);
    juce::Graphics g (image);
    g.fillAll (backgroundColour);

    // One factor serves both directions so that the picture keeps its proportions. At a width of
    // 1050 it is 1.5 times 0.5, or 0.75.
    if (backgroundImage.isValid())
        g.drawImageTransformed (backgroundImage, juce::AffineTransform::scale ((float)((double)scaleX * imageScale)));

    // Scale and offset both grow with the window: at 1.5 the logo is drawn at 0.18 of its own
    // size, 15 pixels from the left and the top.
    if (logoDrawable != nullptr)
        logoDrawable->draw (g, 1.0f, juce::AffineTransform (0.12f * scaleX, 0.0f, 10.0f * scaleX, 0.0f, 0.12f * scaleY, 10.0f * scaleY));

    return image;
}

// One float step above 700 / 540: hosts check sizes with the ratio in float, and with the
// rounded-down quotient a width such as 1050 asks for 810.00006 pixels of height, which the VST3
// wrapper rounds up, so the editor would reopen one pixel taller than it was.
double VortiqAudioProcessorEditor::sizeRatio()
{
    // The 2.0f gives only the direction of the step, which is about 0.00000012 at this magnitude.
    return std::nextafter (700.0f / 540.0f, 2.0f);
}

juce::String VortiqAudioProcessorEditor::versionLine()
{
    return juce::String ("FREEWARE - v") + JucePlugin_VersionString;
}

// A link that UrlRules refuses comes back empty and nothing is opened. The accepted text is
// wrapped without parsing, so JUCE does not take its query apart and escape it again.
void VortiqAudioProcessorEditor::openLink (const juce::String& link)
{
    const auto safeLink = UrlRules::linkForBrowser (link);

    if (safeLink.isNotEmpty())
        dialogs->openInBrowser (juce::URL::createWithoutParsing (safeLink));
}
