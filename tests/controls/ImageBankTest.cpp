/*
 * Checks that the embedded pictures decode at the sizes the editor relies on, are shared rather
 * than decoded again, and fail harmlessly when their data is bad. Two tables of member ranges
 * drive the size checks through one template helper, while another helper paints a picture on a
 * blank canvas to see whether it leaves a mark. The badge test ties the selector table to the
 * plugin's choice parameters. The last test works on JUCE's process-wide image cache, so its
 * result depends on which objects still hold a picture at each step.
 */
#include <gtest/gtest.h>

#include "controls/PictureLoader.h"
#include "controls/QN_BrowserImage.h"
#include "controls/QN_Knob_Image.h"
#include "core/PluginProcessor.h"

#include <map>

namespace
{
// The bank members' sizes as the editor's controls and panels expect them, by
// ranges of members: first, last, width, height, frames.
struct Range
{
    // Both ends are inclusive, and height is that of the whole picture with all its frames. Frames
    // is used as a divisor, so it must be at least 1, even for a still picture.
    int first, last, width, height, frames;
};

// The ranges run without a gap from 0 to 116, so a member inserted in the middle moves every range
// after it. In the strips the height is frames times the height of one frame: 17810 is 137 frames
// of 130 pixels, and 11648 is 91 frames of 128.
const Range knobBank[] = {
    { 0, 10, 128, 68, 1 },    { 11, 16, 124, 68, 1 },   { 17, 19, 180, 68, 1 },   { 20, 21, 66, 68, 1 },
    { 22, 22, 52, 52, 1 },    { 23, 26, 82, 82, 1 },    { 27, 44, 204, 80, 1 },   { 45, 46, 236, 80, 1 },
    { 47, 52, 96, 56, 1 },    { 53, 54, 140, 98, 1 },   { 55, 57, 210, 158, 1 },  { 58, 72, 204, 40, 1 },
    { 73, 73, 140, 98, 1 },   { 74, 74, 140, 17810, 137 }, { 75, 75, 134, 17810, 137 }, { 76, 77, 130, 17810, 137 },
    { 78, 79, 130, 130, 1 },  { 80, 82, 130, 17810, 137 }, { 83, 83, 136, 17810, 137 }, { 84, 84, 130, 11102, 91 },
    { 85, 85, 114, 11648, 91 }, { 86, 86, 101, 8736, 91 }, { 87, 88, 124, 11284, 91 }, { 89, 89, 112, 40, 1 },
    { 90, 90, 409, 207, 1 },  { 91, 91, 288, 182, 1 },  { 92, 92, 230, 182, 1 },  { 93, 93, 252, 182, 1 },
    { 94, 94, 184, 84, 1 },   { 95, 96, 170, 84, 1 },   { 97, 98, 172, 84, 1 },   { 99, 101, 170, 84, 1 },
    { 102, 102, 128, 66, 1 }, { 103, 103, 126, 66, 1 }, { 104, 104, 170, 66, 1 }, { 105, 105, 114, 38, 1 },
    { 106, 106, 120, 38, 1 }, { 107, 107, 46, 46, 1 },  { 108, 108, 143, 8, 1 },  { 109, 109, 46, 46, 1 },
    { 110, 110, 143, 8, 1 },  { 111, 111, 46, 46, 1 },  { 112, 112, 143, 8, 1 },  { 113, 113, 46, 46, 1 },
    { 114, 114, 143, 8, 1 },  { 115, 115, 46, 46, 1 },  { 116, 116, 143, 8, 1 },
};

// Also without gaps, from 0 to 129. Members beyond that are not listed here; the small tiles get a
// looser check in the test itself, as their sizes vary.
const Range browserBank[] = {
    { 0, 1, 840, 266, 1 },    { 2, 7, 291, 91, 1 },     { 8, 9, 366, 44, 1 },     { 10, 11, 572, 44, 1 },
    { 12, 12, 25, 25, 1 },    { 13, 14, 57, 66, 1 },    { 15, 16, 137, 33, 1 },   { 17, 18, 82, 33, 1 },
    { 19, 20, 102, 33, 1 },   { 21, 22, 146, 33, 1 },   { 23, 24, 177, 33, 1 },   { 25, 26, 199, 33, 1 },
    { 27, 28, 186, 33, 1 },   { 29, 34, 42, 530, 1 },   { 35, 36, 192, 37, 1 },   { 37, 40, 411, 37, 1 },
    { 41, 43, 419, 38, 1 },   { 44, 44, 96, 96, 1 },    { 45, 46, 330, 74, 1 },   { 47, 48, 266, 74, 1 },
    { 49, 50, 58, 60, 1 },    { 51, 75, 198, 198, 1 },  { 76, 76, 312, 286, 1 },  { 77, 79, 328, 286, 1 },
    { 80, 85, 234, 234, 1 },  { 86, 91, 236, 236, 1 },  { 92, 100, 234, 234, 1 }, { 101, 104, 236, 236, 1 },
    { 105, 110, 234, 234, 1 }, { 111, 116, 236, 236, 1 }, { 117, 125, 234, 234, 1 }, { 126, 129, 236, 236, 1 },
};

// N is deduced from the array, so a table can grow without a count to update.
template <typename Bank, size_t N>
void expectMembers (const Bank& bank, const Range (&ranges)[N])
{
    for (const auto& r : ranges)
        for (int k = r.first; k <= r.last; ++k)
        {
            SCOPED_TRACE ("member " + std::to_string (k));
            // A failed ASSERT returns from this helper only: the rest of this bank is skipped, but
            // the calling test goes on to the next bank.
            ASSERT_TRUE (bank[k].isValid());
            EXPECT_EQ (bank[k].getWidth(), r.width);
            EXPECT_EQ (bank[k].getHeight(), r.height);
            EXPECT_EQ (r.height % r.frames, 0);
        }
}

bool drawsNothing (const juce::Image& picture)
{
    // The last argument clears the canvas to transparent, so any alpha found later must come from
    // the picture.
    juce::Image canvas (juce::Image::ARGB, 32, 32, true);
    {
        // The inner scope destroys the graphics context before the pixels are read, so that all
        // drawing has reached the canvas.
        juce::Graphics g (canvas);
        g.drawImageAt (picture, 0, 0);
        // Drawn a second time scaled to the canvas, because scaling to a target area involves the
        // picture's own size, which is zero for an invalid one.
        g.drawImage (picture, canvas.getBounds().toFloat());
    }

    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (canvas.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}
} // namespace

TEST (ImageBanks, EveryMemberDecodesAtItsSize)
{
    const QN_Knob_Image knobs;
    const QN_BrowserImage browser;
    expectMembers (knobs, knobBank);
    expectMembers (browser, browserBank);

    // The small animation tiles: square, 115 to 117 pixels.
    for (int k = Browser_Pic::Vudu_Small_Tiles; k < Browser_Pic::Count; ++k)
    {
        EXPECT_EQ (browser[k].getWidth(), browser[k].getHeight());
        EXPECT_GE (browser[k].getWidth(), 115);
        EXPECT_LE (browser[k].getWidth(), 117);
    }
}

TEST (ImageBanks, BanksShareOneDecodedCopyOfEachPicture)
{
    // All four banks stay alive through the comparisons. What is compared is the identity of the
    // pixel data, not its content, so two equal but separately decoded copies would fail.
    const QN_Knob_Image knobsA, knobsB;
    const QN_BrowserImage browserA, browserB;

    for (int k = 0; k < QN_Knob_Image::Count; ++k)
        EXPECT_EQ (knobsA[k].getPixelData(), knobsB[k].getPixelData()) << "knob member " << k;
    for (int k = 0; k < QN_BrowserImage::Count; ++k)
        EXPECT_EQ (browserA[k].getPixelData(), browserB[k].getPixelData()) << "general member " << k;

    // A panel loading by embedded number gets the bank's copy too.
    EXPECT_EQ (Artwork::loadEmbedded (Embedded_Pic::Scale_Strip_10).getPixelData(), browserA[Browser_Pic::Scale_Strip_10].getPixelData());
    EXPECT_EQ (Artwork::loadEmbedded (Embedded_Pic::Ring_Knob).getPixelData(), browserA[Browser_Pic::Ring_Knob].getPixelData());
}

TEST (ImageBanks, APictureThatDoesNotDecodeLeavesAnInvalidMemberThatDrawsNothing)
{
    // Data that is not a whole PNG: noise behind a PNG signature, a picture cut
    // short, a picture with one byte changed, and none at all.
    static const char noise[] = "\x89PNG\r\n\x1a\n not really a picture, just some bytes to read past";
    const auto real = Artwork::dataOf (*Artwork::findMember (Artwork::Bank::Knob, Knob_Pic::Copy_Save));
    // Both blocks are copies, so the embedded bytes stay intact and Copy_Save can still be
    // expected to decode below.
    juce::MemoryBlock cut (real.data, (size_t) real.size / 2);
    juce::MemoryBlock changed (real.data, (size_t) real.size);
    // XOR with a nonzero value is sure to alter the byte, whatever it was; 0x00 becomes 0x55, for
    // example.
    changed[(size_t) real.size / 2] = (char) (changed[(size_t) real.size / 2] ^ 0x55);

    // The entries only point at noise, cut and changed, so those must outlive the bank that reads
    // them. Declaring them first ensures this, as locals are destroyed in reverse order.
    const std::map<int, Artwork::Data> broken {
        { Knob_Pic::Menu, { noise, (int) sizeof (noise) } },
        { Knob_Pic::Copy_Pressed, { cut.getData(), (int) cut.getSize() } },
        { Knob_Pic::Save_Pressed, { changed.getData(), (int) changed.getSize() } },
        { Knob_Pic::Update_Bell, {} },
    };

    const auto embedded = Artwork::embeddedSource (Artwork::Bank::Knob);
    // The bank asks this source for each member's data: the four listed members get the broken
    // data and the others their real picture.
    const QN_Knob_Image bank ([&] (int member)
    {
        const auto b = broken.find (member);
        return b != broken.end() ? b->second : embedded (member);
    });

    for (const auto& [member, data] : broken)
    {
        EXPECT_FALSE (bank[member].isValid()) << member;
        EXPECT_TRUE (drawsNothing (bank[member])) << member;
    }
    // Damage must stay with its own member: neighbours in the same bank still decode, including
    // the picture the damaged copies were made from.
    EXPECT_TRUE (bank[Knob_Pic::Menu_Pressed].isValid());
    EXPECT_TRUE (bank[Knob_Pic::Copy_Save].isValid());

    EXPECT_FALSE (Artwork::loadEmbedded (9999).isValid());
    // Count is one past the last member, the smallest number that is out of range.
    EXPECT_FALSE (Artwork::loadMember (Artwork::Bank::Knob, QN_Knob_Image::Count).isValid());
}

TEST (ImageBanks, EachModelShowsItsOwnBadge)
{
    // The badges are stored in an order of their own; by model id they are:
    const std::vector<std::vector<int>> badges {
        { 51, 52, 53, 54, 55, 56 },
        { 57, 58, 59, 62, 60, 61 },
        { 63, 69, 64, 65, 66, 67, 71, 70, 68 },
        { 72, 74, 73, 75 },
    };

    QN_Plugin_Template plugin;
    // Rows of the table above are matched to selectors by position, so a new or reordered selector
    // needs the same change there. Inner index k stands for model id k + 1: in the second row, id
    // 4 is at index 3 and expects member 62.
    for (size_t s = 0; s < Artwork::Selectors.size(); ++s)
    {
        const auto& selector = Artwork::Selectors[s];
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (plugin.Param_State.getParameter (selector.parameterID));
        // The cast gives null both for an unknown parameter ID and for a parameter of another
        // type, so this must stop the test before choice is used.
        ASSERT_NE (choice, nullptr);
        ASSERT_EQ (choice->choices.size(), selector.models);

        for (int k = 0; k < selector.models; ++k)
        {
            SCOPED_TRACE (std::string (selector.parameterID) + " id " + std::to_string (k + 1));
            EXPECT_EQ (selector.badges[(size_t) k], badges[s][(size_t) k]);
            EXPECT_EQ (juce::String (selector.names[(size_t) k]), choice->choices[k]);
        }
    }

    // Pins one entry by its enum name as well, so that the plain numbers in the table stay tied to
    // the named members.
    EXPECT_EQ (Artwork::Selectors[1].badges[3], Browser_Pic::Badge_Retro_Tape);
    EXPECT_EQ (juce::String (Artwork::Selectors[1].names[3]), "Retro Tape");

    // Every badge is a picture of its own: none repeats another's name or emblem.
    const QN_BrowserImage bank;
    // Starting b after a visits each pair once and never compares a badge with itself.
    for (int a = Browser_Pic::Badge_Modern; a <= Browser_Pic::Badge_Deep_Bass; ++a)
        for (int b = a + 1; b <= Browser_Pic::Badge_Deep_Bass; ++b)
        {
            const juce::Image::BitmapData pa (bank[a], juce::Image::BitmapData::readOnly);
            const juce::Image::BitmapData pb (bank[b], juce::Image::BitmapData::readOnly);
            bool same = true;
            // Compares row by row over the visible bytes only, since a line may be padded beyond
            // width times pixel stride. It relies on the badges having equal sizes, and stops at
            // the first row that differs.
            for (int y = 0; y < pa.height && same; ++y)
                same = std::memcmp (pa.getLinePointer (y), pb.getLinePointer (y), (size_t) (pa.width * pa.pixelStride)) == 0;
            EXPECT_FALSE (same) << "badges " << a << " and " << b;
        }
}

TEST (PictureLoader, WhileAnEditorIsOpenADecodedPictureStaysDecoded)
{
    // A picture nothing else holds; the cache knows it by its data's address.
    const auto number = Embedded_Pic::Backdrop_40;
    const auto key = (juce::int64) (juce::pointer_sized_int) Artwork::dataOf (*Artwork::findEmbedded (number)).data;
    // Only looks the key up and never decodes, and the image it returns is dropped at once, so
    // asking does not itself keep the picture alive.
    const auto decodedNow = [key] { return juce::ImageCache::getFromHashCode (key).isValid(); };

    {
        const Artwork::KeepDecoded keep;
        ASSERT_TRUE (Artwork::loadEmbedded (number).isValid());
        // Drops the pictures that only the cache still refers to. The image returned by the load
        // above is already gone, so survival here is due to keep.
        juce::ImageCache::releaseUnusedImages();
        EXPECT_TRUE (decodedNow()) << "kept while an editor is open";
        EXPECT_GE (Artwork::KeepDecoded::keptCount(), (size_t) 1);
    }

    // Leaving the scope destroyed keep. An exact zero also requires that no other KeepDecoded is
    // alive in the process at this point.
    EXPECT_EQ (Artwork::KeepDecoded::keptCount(), (size_t) 0);
    // Loading again first proves the picture was available, so its absence after the release comes
    // from the release and not from a failed load.
    ASSERT_TRUE (Artwork::loadEmbedded (number).isValid());
    juce::ImageCache::releaseUnusedImages();
    EXPECT_FALSE (decodedNow()) << "left to the cache once the editors are closed";
}
