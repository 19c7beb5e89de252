#pragma once

#include "NewsItem.h"
#include "components/HV_TextBubble.h"

#include <functional>

namespace halvane
{
/** The news bell: a bell glyph with a red badge counting new or unread items, and a menu of
    the items that opens their links. The menu counts as seen two seconds after it opened. */
class HV_NewsFeedComponent : public juce::Component,
                             public juce::Timer
{
public:
    class newsHelpPopupDisplayComponent : public HV_TextBubble
    {
    public:
        using HV_TextBubble::HV_TextBubble;
    };

    /** The red badge with the count; hidden while the count is 0. */
    class notificationIcon : public juce::Component
    {
    public:
        notificationIcon();
        void paint (juce::Graphics&) override;
        void resized() override;
        /** The bell reads its count out; the badge is its picture. */
        std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

        int count = 0;
    };

    explicit HV_NewsFeedComponent (juce::Colour iconColourToUse);
    ~HV_NewsFeedComponent() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    bool keyPressed (const juce::KeyPress&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** Opens the news menu, as a click on the bell does. */
    void showMenu();

    /** The menu a click shows: stars for this plug-in's items, grey for other items read in
        an earlier run, a blue dot for the rest, or "No news to display". */
    juce::PopupMenu createMenu();
    static void menuResult (int result, HV_NewsFeedComponent* component);

    juce::Array<NewsItem> items;
    juce::Array<CachedNewsEntry> cachedEntries;
    juce::Colour iconColour;
    int hoverState = 0;
    juce::String helpText;
    bool helpEnabled = false;
    std::unique_ptr<newsHelpPopupDisplayComponent> helpPopup;
    juce::Component* helpParent = nullptr;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool menuSeen = false;
    notificationIcon badge;

    /** Receives a chosen item's link once it has passed UrlRules::linkForBrowser; opens the
        system browser unless replaced. */
    std::function<void (const juce::String& link)> openLink;

private:
    bool isMarkedRead (int newsId) const;
    juce::Image starImage() const;
    juce::Image dotImage() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_NewsFeedComponent)
};
} // namespace halvane
