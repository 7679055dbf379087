// Labels in the city view: sign boxes on their posts, neighbour names, and
// the things and marks that labels also carry.
#include "graphics/label_draw.h"
#include "graphics/view_redraw.h"
#include "simulation/signs.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "view_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ViewLabelsTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        StandardSprites();
    }
    // Counts over the whole buffer, so any other sprite of the same colour is counted too.
    static int Count(const CViewState& view, int color)
    {
        int n = 0;
        for (int y = 0; y < view.m_bufferHeight; ++y)
            for (int x = 0; x < view.m_bufferWidth; ++x)
                n += Pixel(view, x, y) == color;
        return n;
    }
    // The index the sign box's grey lands on in the fixture palette.
    static int BoxIndex(const CViewState& view)
    {
        // Lets GDI choose the index: it writes the colour and reads back what was stored. This
        // overwrites pixel (0, 0), so call it before the redraw that is to be examined.
        CDC* dc = view.m_viewBuffer->GetDC();
        dc->SetPixel(0, 0, SIGN_BOX_COLOR);
        const int index = view.m_viewBuffer->GetBitmap()->GetPixelValue(0, 0);
        view.m_viewBuffer->ReleaseDC(dc);
        return index;
    }
};

TEST_F(ViewLabelsTest, SignsShowOnlyWithTheSignsLayerWhileThingsAndMarksAlwaysShow)
{
    g_labelLayer[64][64] = 7;
    std::u16string text = u"Harbour";
    std::copy(text.begin(), text.end(), g_labelTable[7].text);
    // The copy brings no terminator along, so it is set by hand.
    g_labelTable[7].text[text.size()] = 0;
    PlaceThing(2, THING_AIRPLANE, 62, 66, 0, 4);
    g_labelLayer[66][62] = LABEL_FLOOD;
    for (int signs = 0; signs < 2; ++signs) {
        g_layerFlags[LAYER_SIGNS] = signs;
        for (int z = 0; z < 3; ++z) {
            CRecordingView view;
            MakeView(view, 200, 160, z, 64, 64);
            const int box = BoxIndex(view);
            RedrawCityView(view);
            // The box is at least as wide as the text and a font high.
            const int pixels = Count(view, box);
            if (signs)
                EXPECT_GT(pixels, 40 * g_labelFontHeights[z]) << z;
            else
                EXPECT_EQ(pixels, 0) << z;
            // IdColor drops the zoom, so the id without a zoom offset serves at all three zooms.
            EXPECT_GT(Count(view, IdColor(359 + 1)), 0) << "the plane, zoom " << z << " signs " << signs;
            EXPECT_GT(Count(view, IdColor(492)), 0) << "the flood, zoom " << z << " signs " << signs;
        }
    }
}

TEST_F(ViewLabelsTest, AConnectionLabelIsRebuiltFromTheNeighboursNameWhenDrawn)
{
    const std::u16string name = u"Riverton";
    for (int side = 0; side < 4; ++side) {
        std::fill(std::begin(g_neighbourNames[side]), std::end(g_neighbourNames[side]), u'\0');
        std::copy(name.begin(), name.end(), g_neighbourNames[side]);
        // The four names now start with A, B, C and D, so the label's first letter tells which
        // side's name was used.
        g_neighbourNames[side][0] = static_cast<char16_t>(u'A' + side);
    }
    g_labelLayer[127][40] = LABEL_NEIGHBOUR;
    // The stored text is emptied, so whatever is found there afterwards was written by the redraw.
    g_labelTable[LABEL_NEIGHBOUR].text[0] = 0;
    CRecordingView view;
    // The view is centred seven rows up from the label: at zoom 1 its tile lies 56 pixels right of
    // and 28 below the centre, well inside the 200 x 160 view.
    MakeView(view, 200, 160, 1, 120, 40);
    RedrawCityView(view);
    EXPECT_EQ(std::u16string(g_labelTable[LABEL_NEIGHBOUR].text), ConnectionLabelText(127, 40));
    // The literal also pins the side: the leading A comes from entry 0 of the names.
    EXPECT_EQ(std::u16string(g_labelTable[LABEL_NEIGHBOUR].text), u"Aiverton 5");
}

} // namespace
