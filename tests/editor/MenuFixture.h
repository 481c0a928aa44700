#pragma once

// What the options menu's tests share: a menu built for a fresh processor with
// scratch user folders, the process-wide options and the update checker put
// back after each test, and the checker pointed at a server on 127.0.0.1.

#include "controls/ControlTestSupport.h"
#include "editor/LatestVersionCheckerAndUpdater.h"
#include "editor/LocalHttpServer.h"
#include "editor/Menu_Section.h"
#include "editor/OptionsFile.h"
#include "support/TempUserFolders.h"
#include "robustness/HostDrive.h"

struct MenuFixture : ControlFixture
{
    using P = QN_Plugin_Template;
    using Checker = LatestVersionCheckerAndUpdater;

    MenuFixture()
    {
        // A new installation's options, and a checker that has not run.
        OptionsFile::apply (OptionsFile::defaults (1.2f), *processor);
        P::Updater_Init = false;
        P::Update_Notification = false;
        P::Updater_Init2 = false;

        Checker::deleteInstance();
        Checker::NewVersion_Check = Checker::noResult;

        Checker::Settings settings;
        settings.baseAddress = server.getBaseAddress();
        settings.timeoutMs = 1000;
        settings.requestLimitMs = 5000;
        Checker::setSettings (settings);
    }

    ~MenuFixture() override
    {
        menu.reset();
        server.release();
        Checker::deleteInstance();
        Checker::setSettings (savedSettings);
        Checker::NewVersion_Check = Checker::noResult;

        OptionsFile::apply (savedOptions, *processor);
        P::Updater_Init = savedUpdaterFlags[0];
        P::Update_Notification = savedUpdaterFlags[1];
        P::Updater_Init2 = savedUpdaterFlags[2];
    }

    /** Builds the menu over a main content of the normal layout at a scale and
        lays it out, as the main content does before opening it. */
    Menu_Section& build (float scale = 1.0f, int yOffset = 82)
    {
        processor->Current_UI_Scale = scale;
        menu = std::make_unique<Menu_Section> (*processor);
        menu->setVisible (false);
        menu->setBounds (0, 0, (int) (870.0f * scale), (int) (590.0f * scale));
        menu->Y_Offset = yOffset;
        menu->All_setTransform();
        return *menu;
    }

    /** What the main content does to open the menu. */
    void open()
    {
        menu->startTimer (100);
        processor->Overlay_Open = true;
        menu->setVisible (true);
        menu->Is_Open = true;
        menu->triggerAnimation();
    }

    /** A click as the framework delivers it. */
    static void click (juce::Button& button)
    {
        button.triggerClick();
        deliverPendingMessages();
    }

    /** A press and release on a child, with the pointer over it throughout. */
    void pressAndRelease (juce::Component& child, juce::Point<float> at)
    {
        Mouse mouse { pointer, { menu.get() } };
        mouse.down (child, at);
        mouse.up (child, at);
    }

    /** Runs the message loop until the update status shows an outcome. */
    juce::String awaitStatus()
    {
        HostDrive::runMessageThreadUntil ([this]
                                          {
                                              const auto text = menu->Update_Status->getText();
                                              return text != Menu_Section::Checking_Text
                                                     && text != Menu_Section::No_Check_Text;
                                          },
                                          8000);
        return menu->Update_Status->getText();
    }

    static juce::String versionAnswer (const juce::String& version, const juce::String& downloadUrl)
    {
        auto* object = new juce::DynamicObject();
        object->setProperty ("zadovadi-dava1", version);
        object->setProperty ("zadovadi-dava1-osx", downloadUrl);
        return juce::JSON::toString (juce::var (object));
    }

    void answerWith (const juce::String& json, bool hold = false)
    {
        server.setRoute (Checker::mainPath, { 200, json, {}, false, hold });
    }

    juce::Colour statusColour() const { return menu->Update_Status->findColour (juce::Label::textColourId); }

    // The process-wide options as the test found them, put back after it.
    const OptionValues savedOptions = OptionsFile::current (*processor);
    const std::array<bool, 3> savedUpdaterFlags { P::Updater_Init, P::Update_Notification, P::Updater_Init2 };
    Checker::Settings savedSettings = Checker::getSettings();
    TempUserFolders folders;
    LocalHttpServer server;
    std::unique_ptr<Menu_Section> menu;
};
