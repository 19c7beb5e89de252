/*
 * Paints components into in-memory images, writes them out as PNG files, and drives widgets with
 * synthetic mouse input. A test can call a widget's handlers directly with an event from
 * mouseEvent, or go through a real window peer with DesktopWindow. ScopedCurrentModifiers and
 * DesktopWindow both write the one global ModifierKeys::currentModifiers, so a press or release
 * inside such a scope replaces the modifiers the scope set.
 */
#include "WidgetTestSupport.h"

namespace widgettest
{
juce::File snapshotFolder()
{
    const auto folder = juce::File (VORTIQ_BUILD_DIR).getChildFile ("ui-snapshots");
    folder.createDirectory();
    return folder;
}

void saveSnapshot (const juce::Image& image, const juce::String& name)
{
    const auto file = snapshotFolder().getChildFile (name + ".png");
    // FileOutputStream appends to a file that already exists, so without the delete a second run
    // would write its PNG after the old one's bytes.
    file.deleteFile();
    juce::FileOutputStream stream (file);

    if (stream.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, stream);
}

juce::Image render (juce::Component& component)
{
    // An image needs at least one pixel each way, so a component of size 0 x 0 still gives a valid
    // 1 x 1 image. It starts cleared, which leaves unpainted areas transparent.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

juce::MouseEvent mouseEvent (juce::Component& component, juce::ModifierKeys modifiers, int numberOfClicks)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();

    // The press position and time equal the current ones, so the event describes a click that has
    // not moved.
    return {juce::Desktop::getInstance().getMainMouseSource(), centre, modifiers, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component, &component, now, centre, now, numberOfClicks, false};
}

ScopedCurrentModifiers::ScopedCurrentModifiers (juce::ModifierKeys modifiers) :
    previous (juce::ModifierKeys::currentModifiers)
{
    juce::ModifierKeys::currentModifiers = modifiers;
}

ScopedCurrentModifiers::~ScopedCurrentModifiers()
{
    juce::ModifierKeys::currentModifiers = previous;
}

DesktopWindow::DesktopWindow (juce::Component& component) :
    content (component)
{
    content.setTopLeftPosition (50, 50);
    content.addToDesktop (0);
    content.setVisible (true);
    // Only the start comes from the clock. Later events add fixed steps to it, so click timing
    // does not depend on how fast the test runs.
    time = juce::Time::currentTimeMillis();
}

DesktopWindow::~DesktopWindow()
{
    // Clears the buttons of a press that was never released, which would otherwise stay held for
    // the next test.
    juce::ModifierKeys::currentModifiers = {};
    content.removeFromDesktop();
}

void DesktopWindow::press (juce::Point<float> position, juce::ModifierKeys buttons)
{
    auto* peer = content.getPeer();
    juce::ModifierKeys::currentModifiers = buttons;
    // The first event moves the pointer there with no button down, and the second is the press
    // itself. The gap of 1000 ms keeps successive presses from counting as a double-click.
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, {}, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time += 1000);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time += 10);
}

void DesktopWindow::release (juce::Point<float> position)
{
    juce::ModifierKeys::currentModifiers = {};
    content.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, {}, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time += 10);
}

bool closeTo (juce::Colour actual, juce::Colour expected, int tolerance)
{
    // The channels are promoted to int before subtracting, so a negative difference does not wrap.
    // With tolerance 2, 128 against 130 passes and 128 against 131 fails.
    return std::abs (actual.getAlpha() - expected.getAlpha()) <= tolerance && std::abs (actual.getRed() - expected.getRed()) <= tolerance && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;
}

// Dismissed menu windows are deleted later, but they leave the modal state at once.
bool closeOpenMenus()
{
    // Must be read before the dismissal, after which the count no longer includes the menus.
    const auto wasOpen = juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0;
    juce::PopupMenu::dismissAllActiveMenus();
    return wasOpen;
}

} // namespace widgettest
