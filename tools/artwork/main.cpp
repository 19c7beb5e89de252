/*
 * Command-line tool that draws each bitmap, saves it as PNG, and then writes the wordmark as SVG.
 * A file that fails to write is reported without stopping the rest, and the exit code tells the
 * outcome: 0 for success, 1 for a failed folder or file, 2 for wrong usage.
 */
#include "ArtworkCommon.h"
#include "Background.h"
#include "Footswitch.h"
#include "Knob.h"
#include "Led.h"
#include "Pedal.h"
#include "Wordmark.h"

#include <iostream>

namespace
{
bool write (const juce::Image& image, const juce::File& folder, const char* name)
{
    const auto file = folder.getChildFile (name);
    const auto ok = artwork::writePng (image, file);
    std::cout << (ok ? "wrote " : "FAILED ") << file.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return ok;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: vortiq-artwork <output folder>\n"
                     "Draws the editor's bitmaps and the maker's wordmark into the folder.\n";
        return 2;
    }

    // Declared before any drawing so that JUCE stays initialised until the images below are
    // destroyed.
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    // Kept in a variable because the LED frames are cut from it as well.
    const auto pedal = artwork::drawPedal();
    auto ok = write (artwork::drawBackground(), folder, "background.png");
    // The write stands left of && so that it runs even after an earlier failure, while ok stays
    // false.
    ok = write (pedal, folder, "pedal.png") && ok;
    ok = write (artwork::drawKnobStrip(), folder, "knob_strip.png") && ok;
    ok = write (artwork::drawLed (pedal), folder, "led.png") && ok;
    ok = write (artwork::drawFootswitch (false), folder, "footswitch_up.png") && ok;
    ok = write (artwork::drawFootswitch (true), folder, "footswitch_down.png") && ok;
    ok = write (artwork::drawMakerLogo(), folder, "maker_logo.png") && ok;

    const auto svgFile = folder.getChildFile ("logo.svg");
    const auto svgWritten = svgFile.replaceWithText (artwork::makerWordmarkSvg());
    std::cout << (svgWritten ? "wrote " : "FAILED ") << svgFile.getFullPathName() << "\n";

    return ok && svgWritten ? 0 : 1;
}
