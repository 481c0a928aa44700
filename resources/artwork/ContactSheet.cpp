/*
 * Lays out a labelled sheet of thumbnails and fills them in later, one picture at a time. The
 * constructor walks Artwork::Pictures, starts a titled section at each change of bank and records
 * a cell per picture. The sheet's height is known only after that walk, so the image is created
 * then, and the titles, outlines and labels are drawn onto it. add finds a picture's cell again
 * and paints into its area. That area comes from thumbnailSize, so both must agree on how
 * filmstrip samples are spaced.
 */
#include "ContactSheet.h"

#include "ArtStyle.h"

namespace Art
{
namespace
{
constexpr int Sheet_Width = 2800;
constexpr int Margin = 24;
constexpr int Gap = 20;
constexpr int Label_Height = 44;
constexpr int Title_Height = 56;
constexpr int Sample_Frames = 5;
constexpr int Large_Width = 520;

// A filmstrip gets five slots of its frame width plus 6 pixels, the same step add uses. A single
// picture over 600 wide or 560 high shrinks to fit 520 by 420: 870x590 takes the smaller scale,
// 520/870, and becomes 520x353.
juce::Point<int> thumbnailSize (const Artwork::Picture& p)
{
    if (p.frames > 1)
        return { (p.width + 6) * Sample_Frames, p.frameHeight() };

    if (p.width > 600 || p.height > 560)
    {
        const auto scale = juce::jmin ((float) Large_Width / (float) p.width, 420.0f / (float) p.height);
        return { juce::roundToInt ((float) p.width * scale), juce::roundToInt ((float) p.height * scale) };
    }

    return { p.width, p.height };
}

juce::String label (const Artwork::Picture& p)
{
    juce::String text;
    if (p.bank == Artwork::Bank::Knob)
        text << "K" << p.member;
    else if (p.bank == Artwork::Bank::Browser)
        text << "B" << p.member;

    if (p.embedded >= 0)
        text << (text.isEmpty() ? "" : " ") << "#" << p.embedded;

    text << "  " << p.width << "x" << p.height;
    if (p.frames > 1)
        text << " " << p.frames << "f";
    return text;
}

const char* sectionTitle (Artwork::Bank bank)
{
    switch (bank)
    {
        case Artwork::Bank::Knob:    return "QN_Knob_Image (K = member)";
        case Artwork::Bank::Browser: return "QN_BrowserImage (B = member, # = embedded number)";
        case Artwork::Bank::None:    break;
    }
    return "Embedded pictures (# = embedded number)";
}
} // namespace

ContactSheet::ContactSheet()
{
    struct Title
    {
        juce::String text;
        int y;
    };

    std::vector<Title> titles;
    int x = Margin, y = Margin, rowHeight = 0;
    const Artwork::Bank* section = nullptr;

    for (const auto& p : Artwork::Pictures)
    {
        // The bank is compared with the previous picture's only, so the table must keep each bank
        // together; a bank that came back later would get a second title.
        if (section == nullptr || *section != p.bank)
        {
            y += rowHeight + (section == nullptr ? 0 : Gap);
            titles.push_back ({ sectionTitle (p.bank), y });
            y += Title_Height;
            x = Margin;
            rowHeight = 0;
            section = &p.bank;
        }

        const auto size = thumbnailSize (p);
        // The 220 minimum matches the label area's minimum below, so a narrow picture's label
        // keeps clear of the next cell.
        const int cellWidth = juce::jmax (size.x, 220);
        if (x + cellWidth > Sheet_Width - Margin)
        {
            x = Margin;
            y += rowHeight + Gap;
            rowHeight = 0;
        }

        cells.push_back ({ &p, { x, y, size.x, size.y } });
        x += cellWidth + Gap;
        rowHeight = juce::jmax (rowHeight, size.y + Label_Height);
    }

    sheet = juce::Image (juce::Image::RGB, Sheet_Width, y + rowHeight + Margin, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (Palette::face);

    for (const auto& t : titles)
        drawText (g, t.text, { (float) Margin, (float) t.y, 1600.0f, (float) Title_Height - 12.0f }, roundFont (30.0f),
                  Palette::text, juce::Justification::centredLeft);

    for (const auto& c : cells)
    {
        g.setColour (juce::Colour (0xff262626));
        g.drawRect (c.area.expanded (1), 1);
        const auto labelArea = juce::Rectangle<float> ((float) c.area.getX(), (float) c.area.getBottom() + 4.0f,
                                                       (float) juce::jmax (c.area.getWidth(), 220), 18.0f);
        drawText (g, label (*c.picture), labelArea, monoFont (16.0f), Palette::amber, juce::Justification::centredLeft);
        drawText (g, c.picture->role, labelArea.translated (0.0f, 19.0f), monoFont (15.0f), Palette::label,
                  juce::Justification::centredLeft);
    }
}

void ContactSheet::add (const Artwork::Picture& picture, const juce::Image& image)
{
    for (const auto& c : cells)
    {
        // Matching is by address, so the caller must pass the table's own element; for a copy with
        // equal values nothing is drawn.
        if (c.picture != &picture)
            continue;

        juce::Graphics g (sheet);
        if (picture.frames > 1)
        {
            const int h = picture.frameHeight();
            for (int i = 0; i < Sample_Frames; ++i)
            {
                // Integer division spreads the samples from the first frame to the last: 31 frames
                // give 0, 7, 15, 22 and 30.
                const int frame = (picture.frames - 1) * i / (Sample_Frames - 1);
                g.drawImage (image, c.area.getX() + i * (picture.width + 6), c.area.getY(), picture.width, h,
                             0, frame * h, picture.width, h);
            }
        }
        else
        {
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            g.drawImage (image, c.area.toFloat(), juce::RectanglePlacement::stretchToFit);
        }
        return;
    }
}
} // namespace Art
