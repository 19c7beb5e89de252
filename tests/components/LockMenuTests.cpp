/*
 * Exercises the lock menu shared by two knob kinds and an image button. Typed tests pass result
 * numbers straight to each widget's static menu callback and inspect its flags, with no menu on
 * screen. The click tests instead send a press and a release, then check that either a menu opened
 * or the underlying JUCE control reported the press. The Make specializations supply the widgets
 * for both groups.
 */
#include "WidgetTestSupport.h"
#include "components/FilmStripKnob.h"
#include "components/HV_ColorKnob.h"
#include "components/HV_ImageButton.h"

#include <gtest/gtest.h>

namespace
{
// Each widget kind that carries the lock flags, built the way the editor builds it.
template <typename Widget>
struct Make;

// An empty image is enough here, since the lock flags and the parameter binding are tested without
// drawing.
template <>
struct Make<halvane::FilmStripKnob>
{
    static std::unique_ptr<halvane::FilmStripKnob> widget (VortiqAudioProcessor& p)
    {
        return std::make_unique<halvane::FilmStripKnob> (juce::Image{}, 128, false, p.speedParam);
    }
};

// Bound to the mix parameter while the film-strip knob uses speed, which lets the index test tell
// the two apart.
template <>
struct Make<halvane::HV_ColorKnob>
{
    static std::unique_ptr<halvane::HV_ColorKnob> widget (VortiqAudioProcessor& p)
    {
        return std::make_unique<halvane::HV_ColorKnob> (juce::Colour (0xccaba69e), juce::Colour (0xfff0e9de), p.mixParam);
    }
};

template <>
struct Make<halvane::HV_ImageButton>
{
    // The processor goes unused; the parameter keeps the signature uniform so that templated
    // callers can treat each kind alike.
    static std::unique_ptr<halvane::HV_ImageButton> widget (VortiqAudioProcessor&)
    {
        return std::make_unique<halvane::HV_ImageButton>();
    }
};

template <typename Widget>
class LockMenuResults : public ::testing::Test
{
protected:
    widgettest::ProcessorFixture fixture;
    // Built from the fixture's processor, so the fixture must be declared first; it is then also
    // destroyed after the widget.
    std::unique_ptr<Widget> widget = Make<Widget>::widget (fixture.processor);

    // Applies the results in order to the same widget, as if the user had opened the menu several
    // times in a row.
    void choose (std::initializer_list<int> results)
    {
        for (auto result : results)
            Widget::lockMenuResult (result, widget.get());
    }
};

using LockWidgets = ::testing::Types<halvane::FilmStripKnob, halvane::HV_ColorKnob, halvane::HV_ImageButton>;
// Each typed test runs once per widget type. Members are reached through this-> because the base
// class depends on the template parameter.
TYPED_TEST_SUITE (LockMenuResults, LockWidgets);

TYPED_TEST (LockMenuResults, LockParameterToggles)
{
    this->choose ({1});
    EXPECT_TRUE (this->widget->locked);

    // The second identical result must undo the first: locked goes from false to true and back to
    // false.
    this->choose ({1});
    EXPECT_FALSE (this->widget->locked);
    EXPECT_FALSE (this->widget->unlockAllRequested);
}

TYPED_TEST (LockMenuResults, UnlockAllOnlyRaisesTheRequest)
{
    // Result 1 locks the widget and result 2 raises the request. The lock must still be set
    // afterwards, so this callback does not perform the unlocking itself.
    this->choose ({1, 2});
    EXPECT_TRUE (this->widget->locked);
    EXPECT_TRUE (this->widget->unlockAllRequested);
}

TYPED_TEST (LockMenuResults, DismissingChangesNothing)
{
    // Zero is what a JUCE popup menu reports when it is dismissed without a choice.
    this->choose ({0});
    EXPECT_FALSE (this->widget->locked);
    EXPECT_FALSE (this->widget->unlockAllRequested);
}

TYPED_TEST (LockMenuResults, ADeletedWidgetReceivesNothing)
{
    // Null stands for a widget that was deleted while its menu was open; returning without a crash
    // is the whole check.
    TypeParam::lockMenuResult (1, nullptr);
    SUCCEED();
}

TEST (LockParameterIndex, IsCopiedFromTheBoundParameter)
{
    widgettest::ProcessorFixture fixture;
    auto knob = Make<halvane::FilmStripKnob>::widget (fixture.processor);
    auto colourKnob = Make<halvane::HV_ColorKnob>::widget (fixture.processor);

    EXPECT_EQ (knob->parameterIndex, fixture.processor.speedParam->getParameterIndex());
    EXPECT_EQ (colourKnob->parameterIndex, fixture.processor.mixParam->getParameterIndex());
    EXPECT_NE (knob->parameterIndex, colourKnob->parameterIndex);
}

//==============================================================================
enum class Kind
{
    filmStripKnob,
    colourKnob,
    imageButton
};

struct ClickCase
{
    const char* name;
    Kind kind;
    juce::ModifierKeys::Flags click;
    bool lockMenuEnabled;
    bool expectMenu;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClickCase. Failures then show the case name instead of raw bytes.
void PrintTo (const ClickCase& c, std::ostream* os)
{
    *os << c.name;
}

// Counts what reached the underlying JUCE control instead of the lock menu.
struct PressCounter : juce::Slider::Listener,
                      juce::Button::Listener
{
    // Value changes are deliberately left out of the count: one press should add one, through
    // either a drag start or a button click.
    void sliderValueChanged (juce::Slider*) override
    {
    }
    void sliderDragStarted (juce::Slider*) override
    {
        ++presses;
    }
    void buttonClicked (juce::Button*) override
    {
        ++presses;
    }
    int presses = 0;
};

class LockMenuClicks : public ::testing::TestWithParam<ClickCase>
{
protected:
    widgettest::ProcessorFixture fixture;
    PressCounter counter;

    // Returns the common base type, so one test body can send mouse events to each kind. The
    // counter belongs to the fixture and therefore outlives the widget the test holds.
    std::unique_ptr<juce::Component> makeWidget (const ClickCase& c)
    {
        if (c.kind == Kind::filmStripKnob)
        {
            auto knob = Make<halvane::FilmStripKnob>::widget (fixture.processor);
            knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
            knob->lockMenuEnabled = c.lockMenuEnabled;
            knob->addListener (&counter);
            return knob;
        }

        if (c.kind == Kind::colourKnob)
        {
            auto knob = Make<halvane::HV_ColorKnob>::widget (fixture.processor);
            knob->lockMenuEnabled = c.lockMenuEnabled;
            knob->addListener (&counter);
            return knob;
        }

        auto button = Make<halvane::HV_ImageButton>::widget (fixture.processor);
        button->lockMenuEnabled = c.lockMenuEnabled;
        button->addListener (&counter);
        return button;
    }
};

TEST_P (LockMenuClicks, OpensTheMenuOrPassesThePressOn)
{
    const auto c = GetParam();
    auto widget = makeWidget (c);
    widget->setBounds (0, 0, 40, 40);
    widget->setVisible (true);

    const juce::ModifierKeys click (c.click);
    {
        // The global modifier state matches the event only while mouseDown runs, for code that
        // asks JUCE for the current modifiers instead of reading the event.
        widgettest::ScopedCurrentModifiers held (click);
        widget->mouseDown (widgettest::mouseEvent (*widget, click));
    }

    // Closes the menu and at the same time reports whether one was open.
    EXPECT_EQ (widgettest::closeOpenMenus(), c.expectMenu);
    // A JUCE button normally reports its click on release, so the count is complete only after
    // this call; the knobs already report at the start of the drag.
    widget->mouseUp (widgettest::mouseEvent (*widget, click));

    EXPECT_EQ (counter.presses, c.expectMenu ? 0 : 1);
}

constexpr auto right = juce::ModifierKeys::rightButtonModifier;
// Combining the flags with | yields an int, so the result is cast back to the enum type that
// ClickCase stores.
constexpr auto controlLeft = (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);
constexpr auto left = juce::ModifierKeys::leftButtonModifier;

// Control-click differs by kind: it opens the menu on the film-strip knob and the image button,
// while the colour knob treats it as an ordinary press. With the menu off, right-clicks also reach
// the control.
INSTANTIATE_TEST_SUITE_P (WidgetKinds, LockMenuClicks, ::testing::Values (ClickCase{"knob right-click", Kind::filmStripKnob, right, true, true}, ClickCase{"knob control-click", Kind::filmStripKnob, controlLeft, true, true}, ClickCase{"knob left-click", Kind::filmStripKnob, left, true, false}, ClickCase{"knob right-click, menu off", Kind::filmStripKnob, right, false, false}, ClickCase{"knob control-click, menu off", Kind::filmStripKnob, controlLeft, false, false}, ClickCase{"colour knob right-click", Kind::colourKnob, right, true, true}, ClickCase{"colour knob control-click", Kind::colourKnob, controlLeft, true, false}, ClickCase{"colour knob right-click, menu off", Kind::colourKnob, right, false, false}, ClickCase{"image button right-click", Kind::imageButton, right, true, true}, ClickCase{"image button control-click", Kind::imageButton, controlLeft, true, true}, ClickCase{"image button right-click, menu off", Kind::imageButton, right, false, false}), [] (const auto& testInfo)
                          {
    // GoogleTest names accept letters, digits and underscores, so "knob right-click, menu off"
    // becomes "knob_rightclick_menu_off". Names must still be unique after this stripping.
    auto name = juce::String (testInfo.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ");
    return name.replaceCharacter (' ', '_').toStdString(); });
} // namespace
