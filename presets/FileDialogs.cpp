/*
 * Runs file choosers, questions and messages without blocking, handing each result to a callback
 * later. Each request first looks at the file-wide pointer to a replacement and goes there when
 * one is set, otherwise to the JUCE dialogs. Answers to choosers and questions are wrapped by
 * guarded(), so one that arrives after the object has gone is dropped.
 */
#include "presets/FileDialogs.h"

namespace
{
FileDialogs::Replacement* installed = nullptr;
} // namespace

// Remembers what was installed before, so an inner scope hands back to the outer one. This holds
// only when scopes end in the reverse order of their creation.
FileDialogs::Scoped::Scoped (Replacement& replacement)
    : previous (installed)
{
    installed = &replacement;
}

FileDialogs::Scoped::~Scoped()
{
    installed = previous;
}

FileDialogs::FileDialogs (juce::Component& c)
    : owner (c)
{
}

FileDialogs::~FileDialogs()
{
    // Its answer could no longer be acted on.
    if (openQuestion != nullptr)
        openQuestion->exitModalState (0);
}

template <typename... Args>
std::function<void (Args...)> FileDialogs::guarded (std::function<void (Args...)> answer)
{
    // The weak reference is tested before the answer runs, which is what lets an answer capture a
    // plain this. An empty answer is skipped.
    return [safe = juce::WeakReference<FileDialogs> (this), answer = std::move (answer)] (Args... args)
    {
        if (safe != nullptr && answer)
            answer (args...);
    };
}

void FileDialogs::chooseFile (const FileRequest& request, FileAnswer answer)
{
    choosing = true;
    auto done = guarded (FileAnswer ([this, answer = std::move (answer)] (const juce::File& chosen)
                                     {
                                         // Cleared first, so isChoosing() is already false inside
                                         // the answer, and no member is touched after the answer
                                         // returns.
                                         choosing = false;
                                         answer (chosen);
                                     }));

    if (installed != nullptr)
    {
        installed->chooseFile (request, std::move (done));
        return;
    }

    // The overwrite question is the caller's: it knows the name it will
    // really write, which need not be the one typed.
    chooser = std::make_unique<juce::FileChooser> (request.title, request.start, request.pattern);
    const auto flags = (request.forSaving ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode)
                       | juce::FileBrowserComponent::canSelectFiles;
    // The chooser is a member because it must outlive this call while its window is open.
    // Cancelling yields an empty File.
    chooser->launchAsync (flags, [done] (const juce::FileChooser& c) { done (c.getResult()); });
}

void FileDialogs::ask (const juce::String& title, const juce::String& question, const juce::String& yesText,
                       YesNoAnswer answer)
{
    auto done = guarded (std::move (answer));

    if (installed != nullptr)
    {
        installed->ask (title, question, yesText, std::move (done));
        return;
    }

    // The first button reports 1, so anything else, such as Cancel, counts as no.
    juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                      .withIconType (juce::MessageBoxIconType::QuestionIcon)
                                      .withTitle (title)
                                      .withMessage (question)
                                      .withButton (yesText)
                                      .withButton ("Cancel")
                                      .withAssociatedComponent (&owner),
                                  [done] (int result) { done (result == 1); });

    // The question is shown before showAsync returns, as the topmost modal component.
    openQuestion = juce::ModalComponentManager::getInstance()->getModalComponent (0);
}

void FileDialogs::tell (const juce::String& title, const juce::String& message)
{
    if (installed != nullptr)
    {
        installed->tell (title, message);
        return;
    }

    // The callback does nothing, so it needs no guard, and the box is not kept in openQuestion:
    // destroying this object leaves it open.
    juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                      .withIconType (juce::MessageBoxIconType::WarningIcon)
                                      .withTitle (title)
                                      .withMessage (message)
                                      .withButton ("OK")
                                      .withAssociatedComponent (&owner),
                                  [] (int) {});
}
