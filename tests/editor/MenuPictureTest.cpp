// The options menu drawn over the editor's face with each update status, at
// two scales, into build/menu-pictures/ to look at; and the texts fit their
// places at every scale.

#include "MenuFixture.h"

#include "controls/PictureLoader.h"
#include "core/Constants.h"

namespace
{
using P = QN_Plugin_Template;

/** The editor's backdrop and face under the menu, as the window shows them. */
struct EditorFace : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        for (auto number : { Embedded_Pic::Backdrop_60_30, Embedded_Pic::Face_Stereo })
            g.drawImage (Artwork::loadEmbedded (number), getLocalBounds().toFloat());
    }
};

void writePicture (juce::Component& c, const juce::String& name)
{
    const auto folder = juce::File (VUDU_BUILD_DIR).getChildFile ("menu-pictures");
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    file.deleteFile();

    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (drawn (c), out)) << name;
}

using MenuPicture = MenuFixture;
} // namespace

TEST (MenuTexts, FitTheirPlacesAtEveryScale)
{
    const juce::StringArray texts { Menu_Section::No_Check_Text, Menu_Section::Checking_Text,
                                    Menu_Section::No_Connection_Text, Menu_Section::Up_To_Date_Text, "v 10.12.13" };

    for (const auto scale : { 0.75f, 1.0f, 1.5f, 2.0f })
    {
        const auto font = QN_Font::Balo_Semi.withHeight (Menu_Section::textHeight (scale));
        const juce::Label label; // the labels keep the framework's text margins
        const auto margins = (float) label.getBorderSize().getLeftAndRight();

        for (const auto& text : texts)
            EXPECT_LE (font.getStringWidthFloat (text) + margins,
                       (float) Menu_Section::boundsOf (Menu_Section::Area::Update_Status, scale, 0).getWidth())
                << text << " at " << scale;

        EXPECT_LE (font.getStringWidthFloat ("v " + Plugin_Version) + margins,
                   (float) Menu_Section::boundsOf (Menu_Section::Area::Version_Label, scale, 0).getWidth())
            << scale;
        EXPECT_GE (font.getHeight(), 9.0f) << "readable at " << scale;
    }
}

TEST_F (MenuPicture, EachStatusAtTwoScales)
{
    P::Def_Anime_Off = true;

    for (const auto scale : { 1.0f, 1.5f })
    {
        Checker::deleteInstance();
        Checker::NewVersion_Check = Checker::noResult;
        P::Updater_Init = false;

        // A server of its own for each scale, holding its answer until released.
        LocalHttpServer held;
        held.setRoute (Checker::mainPath, { 200, versionAnswer ("1.8.0", "https://ridurer.example/download/vudu.zip"),
                                            {}, false, true });
        auto settings = Checker::getSettings();
        settings.baseAddress = held.getBaseAddress();
        // The answer is held while the "checking" picture is drawn, which takes
        // a sanitizer build longer than the usual time-out and request limit.
        settings.timeoutMs = settings.requestLimitMs = 60000;
        Checker::setSettings (settings);

        EditorFace face;
        face.setBounds (0, 0, (int) (870.0f * scale), (int) (590.0f * scale));
        auto& m = build (scale);
        face.addChildComponent (m);
        open();

        const auto name = [scale] (const char* status)
        { return "menu-x" + juce::String (scale, 1) + "-" + status; };

        writePicture (face, name ("no-check"));

        P::Updater_Init = true;
        for (const auto& [status, file] : { std::pair { Checker::noUsableAnswer, "no-connection" },
                                            std::pair { Checker::upToDate, "up-to-date" } })
        {
            Checker::NewVersion_Check = status;
            m.Update_Status_Step();
            writePicture (face, name (file));
        }

        click (*m.Check_Now_Button);
        ASSERT_EQ (m.Update_Status->getText(), Menu_Section::Checking_Text);
        writePicture (face, name ("checking"));

        held.release();
        ASSERT_EQ (awaitStatus(), "v 1.8.0");
        writePicture (face, name ("newer"));

        face.removeChildComponent (&m);
        menu.reset();
        Checker::deleteInstance();
    }
}
