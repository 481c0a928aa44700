// Test entry point shared by both test programs. Every JUCE assertion that fires
// while a test runs is reported as a failure of that test, so framework misuse is
// caught where it happens.
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#if JUCE_MODULE_AVAILABLE_juce_gui_basics
 #include <juce_gui_basics/juce_gui_basics.h>
#endif

namespace
{
class AssertionsFailTests final : public juce::Logger
{
public:
    static bool isTolerated (const juce::String& message)
    {
#ifdef VUDU_TOLERATED_ASSERTION
        return message.endsWith (VUDU_TOLERATED_ASSERTION);
#else
        juce::ignoreUnused (message);
        return false;
#endif
    }

    void logMessage (const juce::String& message) override
    {
        if (message.startsWith ("JUCE Assertion failure") && ! isTolerated (message))
            ADD_FAILURE() << message;
        else
            std::fprintf (stderr, "%s\n", message.toRawUTF8());
    }
};
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

#if JUCE_MODULE_AVAILABLE_juce_gui_basics
    // A message manager for the parameter tree's timers; no window is opened.
    juce::ScopedJuceInitialiser_GUI juceInit;
#endif

    AssertionsFailTests logger;
    juce::Logger::setCurrentLogger (&logger);
    const auto result = RUN_ALL_TESTS();
    juce::Logger::setCurrentLogger (nullptr);
    return result;
}
