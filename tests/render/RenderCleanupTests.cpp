// A render that is interrupted or cannot write leaves nothing behind and no earlier OUT changed.

#include "RenderToolFixture.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
/** The renderer as a process of its own, so that the test can signal it. */
class RenderProcess
{
public:
    RenderProcess (const juce::StringArray& args, const juce::File& log)
    {
        std::vector<std::string> strings{ VORTIQ_RENDER_PATH };
        for (const auto& a : args)
            strings.push_back (a.toStdString());

        pid = ::fork();
        if (pid == 0)
        {
            const int fd = ::open (log.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2 (fd, 1);
            ::dup2 (fd, 2);
            std::vector<char*> argv;
            for (auto& s : strings)
                argv.push_back (s.data());
            argv.push_back (nullptr);
            ::execv (argv[0], argv.data());
            ::_exit (127);
        }
    }

    int signalAndWait (int signalNumber)
    {
        ::kill (pid, signalNumber);
        int status = 0;
        ::waitpid (pid, &status, 0);
        return WIFEXITED (status) ? WEXITSTATUS (status) : -WTERMSIG (status);
    }

    pid_t pid = -1;
};

/** Ten minutes of quiet 8-bit audio: a file written in a moment that takes the renderer seconds. */
void writeLongInput (const juce::File& target)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (target.createOutputStream().release(), 48000.0, 1, 8, {}, 0));
    juce::AudioBuffer<float> second (1, 48000);
    second.clear();
    for (int i = 0; i < 600; ++i)
        writer->writeFromAudioSampleBuffer (second, 0, second.getNumSamples());
}
} // namespace

TEST_F (RenderTool, InterruptedRenderRemovesItsTemporaryFileAndKeepsTheEarlierOutput)
{
    const auto in = file ("long.wav");
    writeLongInput (in);
    const auto out = file ("out.wav");
    out.replaceWithText ("an earlier result");

    for (const auto& [signalNumber, exitCode] : { std::pair{ SIGINT, 130 }, std::pair{ SIGTERM, 143 } })
    {
        RenderProcess render ({ in.getFullPathName(), out.getFullPathName(), "--set", "HQ=on" }, file ("log.txt"));

        // Once the temporary file has audio in it, the render is under way.
        const auto deadline = juce::Time::getMillisecondCounter() + 60000;
        while (juce::Time::getMillisecondCounter() < deadline && (temporaryFiles().isEmpty() || temporaryFiles()[0].getSize() < 1 << 20))
            juce::Thread::sleep (10);
        ASSERT_FALSE (temporaryFiles().isEmpty()) << file ("log.txt").loadFileAsString();

        EXPECT_EQ (render.signalAndWait (signalNumber), exitCode);
        EXPECT_TRUE (temporaryFiles().isEmpty());
        EXPECT_EQ (out.loadFileAsString(), "an earlier result");
        EXPECT_TRUE (file ("log.txt").loadFileAsString().contains ("vortiq-render: interrupted; " + out.getFullPathName() + " was left as it was"))
            << file ("log.txt").loadFileAsString();
    }
}

TEST_F (RenderTool, WriteErrorRemovesTheTemporaryFileAndSaysSo)
{
    const auto out = file ("out.wav");
    out.replaceWithText ("an earlier result");

    // A small file-size limit makes the writes fail part-way, as a full disk does.
    juce::ChildProcess process;
    ASSERT_TRUE (process.start (juce::StringArray{ "/bin/sh", "-c", "ulimit -f 128 && exec \"$0\" \"$@\"", VORTIQ_RENDER_PATH, out.getFullPathName() }));
    const auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);

    EXPECT_EQ (process.getExitCode(), 1u);
    EXPECT_TRUE (output.startsWith ("vortiq-render: cannot write " + out.getFullPathName() + ": ")) << output;
    EXPECT_TRUE (output.trimEnd().endsWith ("nothing was written")) << output;
    EXPECT_EQ (output.trimEnd().indexOfChar ('\n'), -1) << output;
    EXPECT_TRUE (temporaryFiles().isEmpty());
    EXPECT_EQ (out.loadFileAsString(), "an earlier result");
}
