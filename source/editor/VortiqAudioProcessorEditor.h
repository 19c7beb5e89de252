/*
 * Declares the plug-in's editor window, a single component that is also the listener for its
 * sliders, combo boxes and buttons and runs its own timer. Control changes therefore arrive
 * through the JUCE callbacks below, where the sender pointer tells the controls apart, while the
 * preset commands are plain methods that can be called directly. The private build methods divide
 * the construction by area of the window. Controls, images, scale factors and dialogs are members
 * of the editor, whereas the processor is held by reference and must outlive it.
 */
#pragma once

#include "EditorDialogs.h"
#include "HV_AboutGUI.h"
#include "HV_PresetMenu.h"
#include "ProductLinks.h"
#include "components/FilmStripKnob.h"
#include "components/FocusMark.h"
#include "components/HV_Animation.h"
#include "components/HV_ColorButton.h"
#include "components/HV_ColorKnob.h"
#include "components/HV_ComboBox.h"
#include "components/HV_ImageButton.h"
#include "components/HV_ResizableCornerComponent.h"
#include "components/HV_ResizableLabel.h"
#include "components/HV_ScaledImage.h"
#include "components/HV_TextButton.h"
#include "components/pluginLookAndFeel.h"
#include "newsfeed/HV_NewsFeedComponent.h"
#include "newsfeed/NewsHandOver.h"
#include "processor/VortiqAudioProcessor.h"
#include "settings/HV_SettingsWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The plug-in window: the pedal with its knobs and switches, the preset bar and the logo
    menu, drawn on a 700 × 540 design grid and scaled as a whole. */
class VortiqAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public juce::Slider::Listener,
                                   public juce::ComboBox::Listener,
                                   public juce::Button::Listener,
                                   public juce::Timer
{
public:
    /** The dialogs default to the native ones; tests hand in their own. */
    explicit VortiqAudioProcessorEditor (VortiqAudioProcessor& p, std::unique_ptr<EditorDialogs> dialogs = EditorDialogs::createNative(), ProductLinks links = {});
    ~VortiqAudioProcessorEditor() override;

    /** Behind the artwork, and what a host window shows before the editor is in it. */
    static inline const juce::Colour backgroundColour{ 0xff171819 };

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void sliderValueChanged (juce::Slider*) override;
    // JUCE calls this and sliderDragEnded around a mouse drag, with the value changes arriving in
    // between through sliderValueChanged.
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;
    bool keyPressed (const juce::KeyPress&) override;
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    // Ids start at 1 because JUCE combo boxes and popup menus use 0 for "nothing chosen". They are
    // explicit and have gaps, so an entry can be added without renumbering the others.
    enum LogoMenuItem
    {
        websiteItem = 1,
        manualItem = 2,
        aboutItem = 4,
        settingsItem = 5,
        followHostTempoItem = 6,
        videoChannelItem = 100,
        socialPageItem = 101,
        userGroupItem = 102,
        userAreaItem = 103,
        smallSizeItem = 203,
        defaultSizeItem = 204,
        bigSizeItem = 205
    };

    // Preset commands, also reached from the preset bar's buttons.
    void selectPreviousPreset();
    void selectNextPreset();
    void savePreset();
    void deletePreset();
    void randomizeParameters();
    void reloadPreset();

    // Hides the base class member of the same name, which has the general juce::AudioProcessor
    // type, so that this class reaches its own processor's members without a cast.
    VortiqAudioProcessor& processor;
    juce::Image backgroundImage;
    juce::Image pedalImage;
    halvane::HV_ScaledImage pedalView;
    // Members are destroyed in reverse order of declaration, so the controls declared below are
    // gone before this look-and-feel is. Moving it further down would let it go while they still
    // exist.
    std::unique_ptr<pluginLookAndFeel> lookAndFeel;
    halvane::HV_NewAboutComponent aboutOverlay;
    halvane::HV_ComboBox logoMenu;
    std::unique_ptr<HV_TextButton> prevButton, nextButton, saveButton, delButton, randButton, resetButton, hqButton;
    halvane::HV_PresetMenu presetMenu;
    juce::Label pluginVersion;
    std::unique_ptr<HV_TextButton> moreButton;
    /** Shown and laid out only while the news feed runs. */
    std::unique_ptr<halvane::HV_NewsFeedComponent> newsComponent;
    halvane::NewsHandOver newsHandOver;
    std::unique_ptr<halvane::FilmStripKnob> speedSlider;
    std::unique_ptr<HV_Animation> powerLed;
    halvane::HV_ImageButton footswitch;
    HV_ResizableLabel inputGainLabel, outputGainLabel, mixLabel, syncLabel, vintageLabel;
    std::unique_ptr<halvane::HV_ColorKnob> inputGainKnob, outputGainKnob, mixKnob;
    std::unique_ptr<halvane::HV_ColorButton> syncButton, vintageButton;
    std::unique_ptr<halvane::HV_ResizableCornerComponent> resizeCorner;
    juce::ComponentBoundsConstrainer sizeConstrainer;
    // Plain pointers without ownership: the array never deletes a knob, and an entry is valid only
    // as long as the knob it points to. The same holds for imageButtons.
    juce::Array<halvane::FilmStripKnob*> filmStripKnobs;
    juce::Array<halvane::HV_ImageButton*> imageButtons;
    juce::String currentPresetName;
    /** The processor's count of host loads the preset bar shows. */
    int shownHostPresetLoads = 0;
    juce::Random random;

    int designWidth = 700, designHeight = 540;
    // Two thirds of the design size, cut to whole pixels: 700 × 2 / 3 gives 466 and 540 × 2 / 3
    // gives 360. The width ratio is thus 0.6657 and the height ratio 0.6667, so one shared factor
    // does not fit both exactly.
    int smallWidth = 466, smallHeight = 360;
    // One and a half times the design size in both directions.
    int bigWidth = 1050, bigHeight = 810;
    float scaleX = 1.0f, scaleY = 1.0f;
    double imageScale = 0.5;
    juce::Colour panelColour{ 0xff3f3f3f };
    juce::Colour foregroundColour{ 0xfff0e9de };
    // Built from foregroundColour, so it has to stay declared after it: members are initialised in
    // declaration order.
    halvane::FocusMark focusMark{ foregroundColour };

    // Owned by the editor. The default argument of the constructor is evaluated for each call that
    // leaves it out, so every such call makes its own createNative() request.
    std::unique_ptr<EditorDialogs> dialogs;
    const ProductLinks links;
    halvane::HV_SettingsWindow settingsWindow;

    static juce::String versionLine();
    static double sizeRatio();

private:
    void buildLogoMenu();
    void buildPresetMenu();
    void buildPresetBar();
    void buildNewsComponent();
    void buildPedal();
    void buildSmallControls();
    void setFocusOrder();
    void showProcessorPreset();
    void selectPresetAt (int index);
    void markPresetModified();
    void openLink (const juce::String& link);
    void syncLocks();
    void refreshControls();
    HV_NewFloatParameter* parameterFor (juce::Slider*) const;
    halvane::HV_ColorKnob* colorKnobFor (juce::Slider*) const;
    int previousPresetIndex() const;

    juce::Image renderBackdrop() const;

    // The recoloured wordmark, parsed once per editor: drawing it needs no fresh parse.
    std::unique_ptr<juce::Drawable> logoDrawable;
    juce::Image backdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VortiqAudioProcessorEditor)
};
