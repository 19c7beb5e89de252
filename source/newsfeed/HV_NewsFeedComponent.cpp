/*
 * Draws the news bell and its badge, opens the news menu and passes a chosen link on to the
 * browser. A click, a key press and an accessibility action all end in showMenu, which builds the
 * menu from items and cachedEntries and returns at once; the choice arrives later in menuResult.
 * One timer serves two waits, told apart by hoverState: 2 for the help bubble after the pointer
 * enters, 1 for counting an opened menu as seen. The lists, the badge count and the scale factors
 * are public fields to be filled in from outside.
 */
#include "HV_NewsFeedComponent.h"

#include "UrlRules.h"
#include "components/ControlKeys.h"
#include "components/EmbeddedFonts.h"

namespace halvane
{
namespace
{
// The "bell" glyph of the embedded icon font.
constexpr juce::juce_wchar bellGlyph = 0xf0a2;
constexpr int menuSeenDelayMs = 2000;
} // namespace

HV_NewsFeedComponent::notificationIcon::notificationIcon()
{
    // A click on the badge is a click on the bell.
    setInterceptsMouseClicks (false, false);
}

void HV_NewsFeedComponent::notificationIcon::paint (juce::Graphics& g)
{
    // With nothing to count the badge stays a visible child but paints nothing, so changing the
    // count needs only a repaint.
    if (count <= 0)
        return;

    g.setColour (juce::Colour (0xffb22c2c));
    // The clamp to 0 keeps the size from going negative while the badge is less than 2 pixels wide
    // or high, as it is before the first layout.
    g.fillRoundedRectangle (1.0f, 1.0f, (float)juce::jmax (0, getWidth() - 2), (float)juce::jmax (0, getHeight() - 2), 2.0f);
    g.setColour (juce::Colour (0xffffffff));
    g.drawFittedText (juce::String (count), 3, 3, getWidth() - 6, getHeight() - 6, juce::Justification::centred, 1);
}

void HV_NewsFeedComponent::notificationIcon::resized()
{
}

std::unique_ptr<juce::AccessibilityHandler> HV_NewsFeedComponent::notificationIcon::createAccessibilityHandler()
{
    return createIgnoredAccessibilityHandler (*this);
}

// The default openLink takes the address without parsing, so JUCE does not split off the query
// parameters and the browser gets the link as it was written.
HV_NewsFeedComponent::HV_NewsFeedComponent (juce::Colour iconColourToUse) :
    iconColour (iconColourToUse),
    openLink ([] (const juce::String& link)
              { juce::URL::createWithoutParsing (link).launchInDefaultBrowser(); })
{
    addAndMakeVisible (badge);
    setWantsKeyboardFocus (true);
    setTitle ("News");
}

HV_NewsFeedComponent::~HV_NewsFeedComponent()
{
    helpPopup.reset();
}

void HV_NewsFeedComponent::mouseEnter (const juce::MouseEvent&)
{
    if (helpEnabled)
    {
        // State 2 makes timerCallback show the help bubble after half a second. showMenu restarts
        // the same timer with state 1, which replaces a help wait still pending.
        hoverState = 2;
        startTimer (500);
    }
}

void HV_NewsFeedComponent::mouseExit (const juce::MouseEvent&)
{
    if (helpEnabled)
    {
        helpPopup.reset();
        stopTimer();
    }
}

void HV_NewsFeedComponent::mouseDown (const juce::MouseEvent&)
{
    showMenu();
}

bool HV_NewsFeedComponent::keyPressed (const juce::KeyPress& key)
{
    // Returning false for other keys lets JUCE offer them to the parent components.
    if (! ControlKeys::isPress (key))
        return false;

    showMenu();
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> HV_NewsFeedComponent::createAccessibilityHandler()
{
    // For a bell, pressing and showing the menu are the same thing, so both actions call showMenu.
    // The handler belongs to the component it describes, which is why it may keep a reference to
    // it.
    class BellHandler : public juce::AccessibilityHandler
    {
    public:
        explicit BellHandler (HV_NewsFeedComponent& c) :
            juce::AccessibilityHandler (c, juce::AccessibilityRole::button, juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, [&c]
                                                                                                                    { c.showMenu(); })
                                                                                .addAction (juce::AccessibilityActionType::showMenu, [&c]
                                                                                            { c.showMenu(); })),
            bell (c)
        {
        }

        juce::String getDescription() const override
        {
            // Read from the badge at each query, so the spoken text matches the painted number: 1
            // gives "1 unread item", 3 gives "3 unread items".
            const auto unread = bell.badge.count;
            return unread > 0 ? juce::String (unread) + (unread == 1 ? " unread item" : " unread items") : "No unread items";
        }

    private:
        HV_NewsFeedComponent& bell;
    };

    return std::make_unique<BellHandler> (*this);
}

void HV_NewsFeedComponent::showMenu()
{
    if (helpEnabled)
        helpPopup.reset();

    // The menu runs asynchronously, so the bell may be deleted while it is open. forComponent
    // tracks that and then hands menuResult a null pointer. The row height follows the vertical
    // scale: 45 pixels at a scaleY of 1.5.
    createMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withStandardItemHeight ((int)(30.0f * scaleY)),
                                juce::ModalCallbackFunction::forComponent (menuResult, this));

    // The wait runs from the opening, so a quick look at the menu still counts as seen.
    hoverState = 1;
    startTimer (menuSeenDelayMs);
}

juce::PopupMenu HV_NewsFeedComponent::createMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());

    // Menu ids are the index plus 1, since a result of 0 means the menu was dismissed. menuResult
    // takes the 1 off again.
    for (int i = 0; i < items.size(); ++i)
    {
        const auto& item = items.getReference (i);

        // This plug-in's own items keep their star even after they have been read; only the others
        // turn grey.
        if (! item.forThisPlugin && isMarkedRead (item.id))
            menu.addColouredItem (i + 1, item.title, juce::Colour (0xffacacac));
        else
            menu.addItem (i + 1, item.title, true, false, item.forThisPlugin ? starImage() : dotImage());
    }

    // The placeholder has id 1, but menuResult ignores it because 1 is greater than the list's
    // size of 0.
    if (items.isEmpty())
        menu.addItem (1, "No news to display");

    return menu;
}

void HV_NewsFeedComponent::menuResult (int result, HV_NewsFeedComponent* component)
{
    // Covers a deleted bell, a dismissed menu and the placeholder. The upper bound is the list's
    // size at the time of the choice, not when the menu was built.
    if (component == nullptr || result < 1 || result > component->items.size())
        return;

    // An empty string from linkForBrowser means there is nothing to open. For a result of 3 the
    // item is at index 2.
    const auto link = UrlRules::linkForBrowser (component->items.getReference (result - 1).url);
    if (link.isNotEmpty() && component->openLink != nullptr)
        component->openLink (link);
}

void HV_NewsFeedComponent::paint (juce::Graphics& g)
{
    g.setColour (iconColour);
    // The lower limit keeps the font height above zero when scaleX is 0.
    g.setFont (EmbeddedFonts::iconFont (juce::jlimit (0.1f, 10000.0f, 12.0f * scaleX)));
    g.drawFittedText (juce::String::charToString (bellGlyph), getLocalBounds(), juce::Justification::centred, 1);
}

void HV_NewsFeedComponent::resized()
{
    const int w = getWidth();
    // A square sized from the width alone: a bell 30 pixels wide gets a 10 by 10 badge at x 15, y
    // 4.
    badge.setBounds (w / 2, 4, w / 3, w / 3);
}

void HV_NewsFeedComponent::timerCallback()
{
    if (hoverState == 2 && helpEnabled)
        showHelpBubble (helpPopup, *this, helpParent, juce::BubbleComponent::below, juce::Font (12.0f), helpText);

    // This class only raises the flag; it neither clears it nor touches the cache file.
    if (hoverState == 1)
        menuSeen = true;

    // Both waits are one-shot, so the state and the timer are cleared after either of them.
    hoverState = 0;
    stopTimer();
}

bool HV_NewsFeedComponent::isMarkedRead (int newsId) const
{
    // An item without a cached entry counts as unread.
    return std::any_of (cachedEntries.begin(), cachedEntries.end(), [newsId] (const CachedNewsEntry& entry)
                        { return entry.newsID == newsId && entry.newsRead; });
}

juce::Image HV_NewsFeedComponent::starImage() const
{
    // At least one pixel, as an image needs a positive size. At a scale of 1.5 the 22.5 pixels are
    // cut to 22, and the star's radii become 4.4 and 9.9.
    const int w = juce::jmax (1, (int)(15.0f * scaleX));
    const int h = juce::jmax (1, (int)(15.0f * scaleY));
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);

    juce::Path star;
    star.addStar ({ (float)w * 0.5f, (float)h * 0.5f }, 5, 0.2f * (float)h, 0.45f * (float)h);
    g.setColour (juce::Colour (0xffc8c842));
    g.fillPath (star);
    return image;
}

juce::Image HV_NewsFeedComponent::dotImage() const
{
    const int w = juce::jmax (1, (int)(8.0f * scaleX));
    const int h = juce::jmax (1, (int)(8.0f * scaleY));
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);

    g.setColour (juce::Colour (0xff42a2c8));
    g.fillEllipse (0.0f, 0.0f, (float)w, (float)h);
    return image;
}
} // namespace halvane
