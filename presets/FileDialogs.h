#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The desktop's file chooser and short questions, as the preset browser uses
    them: asynchronous, since the plug-in runs no modal loop, and replaceable,
    so tests give the answers.

    An owner (a panel) holds one FileDialogs: it keeps the chooser while it is
    open, and the question it asks, so destroying the owner closes either, and
    no answer ever reaches an owner that has gone. Message thread only. */
class FileDialogs
{
public:
    struct FileRequest
    {
        juce::String title;
        juce::File start;
        juce::String pattern;
        bool forSaving = false;
    };

    /** The chosen file, or an empty File when the user cancelled. */
    using FileAnswer = std::function<void (const juce::File& chosen)>;
    using YesNoAnswer = std::function<void (bool yes)>;

    /** What stands in for the desktop's dialogs while installed (tests). */
    class Replacement
    {
    public:
        virtual ~Replacement() = default;
        virtual void chooseFile (const FileRequest&, FileAnswer) = 0;
        virtual void ask (const juce::String& title, const juce::String& question, const juce::String& yesText,
                          YesNoAnswer) = 0;
        virtual void tell (const juce::String& title, const juce::String& message) = 0;
    };

    /** Installs a replacement for its lifetime; scopes nest. */
    class Scoped
    {
    public:
        explicit Scoped (Replacement&);
        ~Scoped();

    private:
        Replacement* previous;
        JUCE_DECLARE_NON_COPYABLE (Scoped)
    };

    /** owner: the component the questions are shown over. */
    explicit FileDialogs (juce::Component& owner);
    ~FileDialogs();

    /** Opens a file chooser; answer is called once, when the user has chosen
        or cancelled. */
    void chooseFile (const FileRequest&, FileAnswer answer);

    /** Asks a question with a button for yes and one for cancelling. */
    void ask (const juce::String& title, const juce::String& question, const juce::String& yesText, YesNoAnswer answer);

    /** Shows a short message with an OK button. */
    void tell (const juce::String& title, const juce::String& message);

    /** True from chooseFile until its answer. */
    bool isChoosing() const noexcept { return choosing; }

private:
    template <typename... Args>
    std::function<void (Args...)> guarded (std::function<void (Args...)> answer);

    juce::Component& owner;
    std::unique_ptr<juce::FileChooser> chooser;
    /** The question asked last, while it is on the screen. */
    juce::Component::SafePointer<juce::Component> openQuestion;
    bool choosing = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (FileDialogs)
    JUCE_DECLARE_NON_COPYABLE (FileDialogs)
};
