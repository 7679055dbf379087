/*
 * Tests the choosers for power plants, arcologies and bridges at two levels. The first three tests
 * call plain functions that list kinds, turn pages and place bridge pieces, with no window open.
 * The later ones run the real dialogs: they set availability globals or dialog fields, queue timed
 * taps, keys and screenshots from onInit, and wait in DoModal until that input closes the window.
 * Results come back through m_result, through probe subclasses that note the controls in OnCancel,
 * or through screenshots compared pixel by pixel.
 */
#include "windows/building_choosers.h"

#include "simulation/bridges.h"
#include "simulation/tool_availability.h"
#include "tests/windows/dialog_fixture.h"
#include "windows/text_window.h"

#include "platform/core/strings.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/sys_colors.h"
#include "simulation/host.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the globals that the last List call filled, so it has to run after that call and before
// the next one overwrites them.
std::vector<int> Offered()
{
    return std::vector<int>(g_chooserKinds, g_chooserKinds + g_chooserKindCount);
}

TEST(BuildingChoosers, OfferTheAvailableKindsInKindOrder)
{
    struct Case {
        int (*list)(int);
        // A bit mask for plants and bridges, but a count for arcologies: 0x180 has bits 7 and 8
        // set and offers plants 7 and 8, while 2 offers arcologies 0 and 1.
        int value;
        std::vector<int> kinds;
    } cases[] = {
        {ListPowerPlants, 0x007, {0, 1, 2}},          // coal, hydro, oil in 1900
        {ListPowerPlants, 0x1FF, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {ListPowerPlants, 0x180, {7, 8}},             // microwave and fusion only
        {ListPowerPlants, 0, {}},
        {ListArcologies, 0, {}},
        {ListArcologies, 2, {0, 1}},
        {ListArcologies, 9, {0, 1, 2, 3}},            // never more than the four
        {ListBridges, BRIDGE_MASK_ROAD, {2, 3, 4}},   // causeway, raising, suspension
        {ListBridges, BRIDGE_MASK_RAIL, {1}},
        {ListBridges, BRIDGE_MASK_POWER, {0}},
        {ListBridges, 0x60, {5, 6}},                  // the highway kinds
        {ListBridges, 0x380, {}},                     // bits beyond the seven kinds
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.list(c.value), static_cast<int>(c.kinds.size())) << c.value;
        EXPECT_EQ(Offered(), c.kinds) << c.value;
    }
}

TEST(BuildingChoosers, PagesWrapAroundAtBothEnds)
{
    struct Case {
        // page is the index of the page's first kind, not a page number. Nine kinds at four a page
        // start at 0, 4 and 8; next from 8 would be 12, past the end, so it wraps to 0. Eight
        // kinds fill two pages exactly, so previous from 0 is 4, not an empty page at 8.
        int page, count, perPage, next, previous;
    } cases[] = {
        {0, 3, 4, 0, 0}, // three plants: both arrows show the one page again
        {0, 9, 4, 4, 8}, {4, 9, 4, 8, 0}, {8, 9, 4, 0, 4},
        {0, 8, 4, 4, 4}, {4, 8, 4, 0, 0},
        {0, 3, 2, 2, 2}, {2, 3, 2, 0, 0}, // arcologies, two a page
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextChooserPage(c.page, c.count, c.perPage), c.next) << c.page << " of " << c.count;
        EXPECT_EQ(PreviousChooserPage(c.page, c.count, c.perPage), c.previous) << c.page << " of " << c.count;
    }
}

TEST(BuildingChoosers, BridgePicturesStandOnTheFivePlacesOfASpan)
{
    // 104 x 128 pictures: C = 52, G = (64, 58) ... I = (32, 74).
    const std::vector<SpritePlacement> wires = BridgePicture(BRIDGE_RAISED_WIRES, 104, 128);
    // Asserted, not just expected, because wires[9] is read below. Entry 0 is the ground; 1 and 9
    // are the first and last of the pieces on it.
    ASSERT_EQ(wires.size(), 10u);
    EXPECT_EQ(wires[0].id, 770);
    EXPECT_EQ(wires[1].id, 520);
    EXPECT_EQ(wires[1].x, 64);
    EXPECT_EQ(wires[1].bottom, 58);
    EXPECT_EQ(wires[9].id, 517);
    EXPECT_EQ(wires[9].x, 32);
    EXPECT_EQ(wires[9].bottom, 74);
    const std::vector<SpritePlacement> hiway = BridgePicture(BRIDGE_HIWAY, 104, 128);
    EXPECT_EQ(hiway.size(), 16u) << "two rows of four pieces";
    const std::vector<SpritePlacement> reinforced = BridgePicture(BRIDGE_REINFORCED, 104, 128);
    ASSERT_EQ(reinforced.size(), 3u);
    for (const SpritePlacement& s : reinforced)
        EXPECT_NE(s.id, 770) << "no ground under the concrete spans";
}

class ChooserRun : public DialogTest {
protected:
    // Runs a chooser and answers it with `answer` once it is up.
    template <class Dialog>
    int Run(Dialog& dialog, const std::function<void(Dialog&)>& answer)
    {
        // The answer runs inside DoModal, which returns when the dialog closes, so it has to queue
        // the input that closes it.
        dialog.onInit = answer;
        dialog.DoModal();
        return dialog.m_result;
    }
    // The caption's close box of a dialog.
    static POINT CloseBox(const CWnd& dialog)
    {
        // Gives screen coordinates, so the window must already exist: call it from onInit. A right
        // edge at 240 and a top at 0 give (232, 10).
        RECT r;
        dialog.GetWindowRect(&r);
        return POINT{r.right - 8, r.top + 10};
    }
};

TEST_F(ChooserRun, OnlyAKindButtonChoosesEveryOtherWayOutChoosesNothing)
{
    g_powerPlantAvailable = 0x007;
    g_arcologyTypes = 4;
    enum Way { KIND, ENTER, ESCAPE, CANCEL, CLOSE_BOX };
    struct Case {
        Way way;
        // Choosing nothing is 0 for plants and arcologies but -1 for bridges, where 0 is itself a
        // kind. The plant result is not the kind's index either: the button of kind 1 gives 3.
        int plant, arcology, bridge; // results
    } cases[] = {
        {KIND, 3, 2, BRIDGE_RAISING}, // the second offered kind of each (hydro is item 3)
        {ENTER, 0, 0, -1},
        {ESCAPE, 0, 0, -1},
        {CANCEL, 0, 0, -1},
        {CLOSE_BOX, 0, 0, -1},
    };
    for (const Case& c : cases) {
        auto answer = [&](CWnd& d, UINT secondKind) {
            switch (c.way) {
            case KIND: TapControlLater(d, secondKind, 100); break;
            case ENTER: KeyLater(VK_RETURN, 100); break;
            case ESCAPE: KeyLater(VK_ESCAPE, 100); break;
            case CANCEL: TapControlLater(d, IDCANCEL, 100); break;
            case CLOSE_BOX: TapLater(CloseBox(d), 100); break;
            }
        };
        Scripted<CPowerPlantDialog> plant(nullptr);
        // The dialog type is spelled out because a std::function parameter cannot be deduced from
        // a lambda.
        EXPECT_EQ(Run<Scripted<CPowerPlantDialog>>(plant, [&](auto& d) { answer(d, POWER_PLANT_KIND_BUTTON + 1); }),
                  c.plant)
            << c.way;
        Scripted<CArcologyDialog> arcology(nullptr);
        EXPECT_EQ(Run<Scripted<CArcologyDialog>>(arcology, [&](auto& d) { answer(d, ARCOLOGY_KIND_BUTTON + 1); }),
                  c.arcology)
            << c.way;
        Scripted<CBridgeDialog> bridge(nullptr);
        bridge.m_length = 5;
        bridge.m_typeMask = BRIDGE_MASK_ROAD;
        if (c.way == CLOSE_BOX || c.way == CANCEL) {
            // The bridge chooser has no Cancel button of its own.
            EXPECT_EQ(Run<Scripted<CBridgeDialog>>(bridge, [&](auto& d) { TapLater(CloseBox(d), 100); }), c.bridge);
            continue;
        }
        EXPECT_EQ(Run<Scripted<CBridgeDialog>>(bridge, [&](auto& d) { answer(d, g_bridgeKindButtons[BRIDGE_RAISING]); }),
                  c.bridge)
            << c.way;
    }
}

// Notes which kind buttons show, and where the first one stands, when
// Cancel closes it.
class ProbedPowerPlants : public Scripted<CPowerPlantDialog> {
public:
    ProbedPowerPlants() : Scripted<CPowerPlantDialog>(nullptr) {}
    // The buttons are read before the base class handles the cancel, while the window still
    // stands; after DoModal it would be too late to ask them.
    void OnCancel() override
    {
        for (int p = 0; p < POWER_PLANT_KINDS; ++p)
            if (CWnd* button = GetDlgItem(POWER_PLANT_KIND_BUTTON + p); button && button->IsWindowVisible())
                shown.push_back(POWER_PLANT_KIND_BUTTON + p);
        // With no button shown, first stays zero and the test's check for (5, 48) fails. Client
        // coordinates make the place independent of where the window stands.
        if (!shown.empty()) {
            GetDlgItem(shown[0])->GetWindowRect(&first);
            ScreenToClient(&first);
        }
        Scripted<CPowerPlantDialog>::OnCancel();
    }
    std::vector<UINT> shown;
    RECT first{};
};

TEST_F(ChooserRun, ThePowerPlantPagesShowFourPlantsAtATime)
{
    struct Case {
        int mask;
        std::vector<UINT> taps;  // page buttons, in order
        std::vector<UINT> shown; // the kind buttons shown at the end
    } cases[] = {
        {0x1FF, {}, {120, 121, 122, 123}},
        {0x1FF, {POWER_PLANT_NEXT}, {124, 125, 126, 127}},
        {0x1FF, {POWER_PLANT_NEXT, POWER_PLANT_NEXT}, {128}},
        {0x1FF, {POWER_PLANT_NEXT, POWER_PLANT_NEXT, POWER_PLANT_NEXT}, {120, 121, 122, 123}},
        {0x1FF, {POWER_PLANT_PREVIOUS}, {128}},
        {0x007, {POWER_PLANT_NEXT}, {120, 121, 122}}, // the same page again
        {0x007, {POWER_PLANT_PREVIOUS}, {120, 121, 122}},
    };
    for (const Case& c : cases) {
        g_powerPlantAvailable = static_cast<int16_t>(c.mask);
        ProbedPowerPlants dialog;
        dialog.onInit = [&](Scripted<CPowerPlantDialog>& d) {
            // Inputs are spaced 100 ms apart so that they arrive in order: two page taps land at
            // 100 and 200, and Cancel at 300 makes the probe read the last page.
            uint32_t at = 100;
            for (UINT id : c.taps) {
                TapControlLater(d, id, at);
                at += 100;
            }
            TapControlLater(d, IDCANCEL, at);
        };
        dialog.DoModal();
        EXPECT_EQ(dialog.shown, c.shown) << c.mask << " after " << c.taps.size() << " taps";
        // The page's first plant always takes the top left place.
        EXPECT_EQ(dialog.first.left, 5);
        EXPECT_EQ(dialog.first.top, 48);
    }
}

TEST_F(ChooserRun, ThePowerPlantWindowTakesTheHeightOfItsRowsUpTo280)
{
    struct Case {
        int mask;
        // Plants stand two to a row. Two plants need one row, 184; three need a second, 2 x 112 +
        // 72 = 296, which is cut to 280. Nine give the same, as a page holds at most four.
        int height;
    } cases[] = {
        // One row: 112 + caption and frame 22 + Cancel 20 + 30.
        {0x001, 184}, {0x003, 184}, {0x007, 280}, {0x1FF, 280},
    };
    for (const Case& c : cases) {
        g_powerPlantAvailable = static_cast<int16_t>(c.mask);
        Scripted<CPowerPlantDialog> dialog(nullptr);
        RECT window{};
        dialog.onInit = [&](Scripted<CPowerPlantDialog>& d) {
            d.GetWindowRect(&window);
            KeyLater(VK_ESCAPE, 100);
        };
        dialog.DoModal();
        EXPECT_EQ(window.bottom - window.top, c.height) << c.mask;
        EXPECT_EQ(window.right - window.left, 240) << "the full-screen width";
    }
}

// The text as the screen shows it when drawn at (0, 0) of an area of the
// given size and colour in the default font.
RgbImage TextOn(COLORREF background, const std::u16string& text, int width, int height)
{
    CBitmap picture;
    // A 16-bit picture rounds its colours as the 16-bit screen does, so the result can be compared
    // with a screenshot for exact equality.
    picture.CreateRgb565(width, height);
    CDC dc(&picture);
    dc.FillSolidRect(RECT{0, 0, width, height}, background);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.TextOut(0, 0, text);
    return ToRgbImage(picture);
}

RgbImage Crop(const RgbImage& image, int left, int top, int width, int height)
{
    RgbImage out;
    out.width = width;
    out.height = height;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            out.pixels.push_back(image.At(x, y));
    return out;
}

// Notes the shown buttons, their captions and places, when it is closed.
class ProbedBridges : public Scripted<CBridgeDialog> {
public:
    ProbedBridges() : Scripted<CBridgeDialog>(nullptr) {}
    void OnCancel() override
    {
        for (int k = 0; k < BRIDGE_KINDS; ++k) {
            CWnd* button = GetDlgItem(g_bridgeKindButtons[k]);
            // Counted before the continue below, so an INFO button showing without its kind button
            // still raises the count and fails the test.
            shownInfo += GetDlgItem(g_bridgeInfoButtons[k])->IsWindowVisible();
            if (!button->IsWindowVisible())
                continue;
            RECT r;
            button->GetWindowRect(&r);
            ScreenToClient(&r);
            shown.push_back({k, button->GetWindowText(), POINT{r.left, r.top}});
        }
        Scripted<CBridgeDialog>::OnCancel();
    }
    struct Shown {
        int kind;
        std::u16string caption;
        POINT place;
    };
    std::vector<Shown> shown;
    int shownInfo = 0;
};

TEST_F(ChooserRun, TheBridgeChooserOffersTheFittingTypesSideBySideWithPricesByLength)
{
    struct Case {
        int mask;
        int length;
        int width, height; // of the window
        std::vector<int> kinds;
    } cases[] = {
        {BRIDGE_MASK_ROAD, 7, 236, 270, {BRIDGE_CAUSEWAY, BRIDGE_RAISING, BRIDGE_SUSPENSION}},
        {BRIDGE_MASK_ROAD, 12, 236, 270, {BRIDGE_CAUSEWAY, BRIDGE_RAISING, BRIDGE_SUSPENSION}},
        {BRIDGE_MASK_RAIL, 3, 124, 150, {BRIDGE_RAIL}},
    };
    // Indexed by position in the offer, not by kind: the third button wraps to a second row, 120
    // lower. These are client coordinates, like the probe's.
    const POINT places[3] = {{15, 100}, {131, 100}, {15, 220}};
    // A price starts 30 right of its button's left edge and 20 above its top: (131, 100) gives
    // (161, 80).
    const POINT prices[3] = {{45, 80}, {161, 80}, {45, 200}};
    for (const Case& c : cases) {
        ProbedBridges dialog;
        dialog.m_length = c.length;
        dialog.m_typeMask = c.mask;
        RECT window{};
        POINT origin{0, 0};
        std::string shot;
        dialog.onInit = [&](Scripted<CBridgeDialog>& d) {
            d.GetWindowRect(&window);
            d.ClientToScreen(&origin);
            // The picture has to be taken before the tap at 300 closes the window; it is read back
            // after DoModal.
            shot = ShotLater("bridges", 200);
            TapLater(POINT{window.right - 8, window.top + 10}, 300);
        };
        dialog.DoModal();
        EXPECT_EQ(window.right - window.left, c.width);
        EXPECT_EQ(window.bottom - window.top, c.height);
        EXPECT_EQ(dialog.shownInfo, static_cast<int>(c.kinds.size()));
        ASSERT_EQ(dialog.shown.size(), c.kinds.size());
        const RgbImage screen = ReadShot(shot);
        for (size_t p = 0; p < c.kinds.size(); ++p) {
            EXPECT_EQ(dialog.shown[p].kind, c.kinds[p]);
            EXPECT_EQ(dialog.shown[p].caption, LoadString(g_bridgeNameIds[c.kinds[p]]));
            EXPECT_EQ(dialog.shown[p].place.x, places[p].x);
            EXPECT_EQ(dialog.shown[p].place.y, places[p].y);
            // The price of the whole span, under the picture.
            const std::u16string price = Host().MoneyText(c.length * g_bridgeCosts[c.kinds[p]]);
            const int x = origin.x + prices[p].x, y = origin.y + prices[p].y;
            // (The picture's lowest line may reach the text's first two rows.)
            const COLORREF face = screen.At(x, y + 11);
            EXPECT_EQ(Crop(screen, x, y + 2, 50, 10), Crop(TextOn(face, price, 50, 12), 0, 2, 50, 10))
                << "price of kind " << c.kinds[p] << " over " << c.length;
        }
    }
}

// The first and last rows of the text window's grey page, edge to edge.
std::pair<int, int> TextPageRows(const RgbImage& shot)
{
    // The page's light grey as the 16-bit screen shows it.
    CBitmap one;
    one.CreateRgb565(1, 1);
    CDC dc(&one);
    dc.FillSolidRect(RECT{0, 0, 1, 1}, RGB(192, 192, 192));
    const COLORREF grey = ToRgbImage(one).At(0, 0);
    // Both stay -1 if no row matches, a difference of 0 that the caller's minimum height rejects.
    // Sampling just the outermost columns keeps the page's text from mattering, as long as it
    // leaves the edges free.
    int top = -1, bottom = -1;
    for (int y = 0; y < shot.height; ++y)
        if (shot.At(0, y) == grey && shot.At(shot.width - 1, y) == grey) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    return {top, bottom};
}

TEST_F(ChooserRun, InfoOpensTheKindsDescription)
{
    // What the description of oil power looks like on its own ...
    const std::string alone = ShotLater("alone", 200);
    // Queued before ShowTextRecord, which holds the test until this key closes the text window;
    // the picture at 200 comes first.
    KeyLater(VK_ESCAPE, 300);
    ShowTextRecord(1002, DT_CENTER, nullptr);
    // ... and what the chooser's third INFO button opens.
    g_powerPlantAvailable = 0x007;
    Scripted<CPowerPlantDialog> dialog(nullptr);
    std::string fromInfo;
    dialog.onInit = [&](Scripted<CPowerPlantDialog>& d) {
        // The order matters: INFO opens the description at 100, the picture is taken at 400,
        // Escape closes the description at 500, and Cancel closes the chooser at 700. The result 0
        // then shows that INFO chooses nothing.
        TapControlLater(d, POWER_PLANT_INFO_BUTTON + 2, 100);
        fromInfo = ShotLater("info", 400);
        KeyLater(VK_ESCAPE, 500);
        TapControlLater(d, IDCANCEL, 700);
    };
    dialog.DoModal();
    EXPECT_EQ(dialog.m_result, 0);
    // The same page over the chooser as over the empty screen.
    const RgbImage page = ReadShot(alone);
    const auto [top, bottom] = TextPageRows(page);
    // Guards the comparison below from passing on an empty or tiny strip. That comparison is cut
    // to the page's rows because around them one picture shows the chooser and the other the empty
    // screen.
    ASSERT_GT(bottom - top, 40);
    EXPECT_EQ(Crop(ReadShot(fromInfo), 0, top, page.width, bottom - top + 1), Crop(page, 0, top, page.width, bottom - top + 1));
}

} // namespace
