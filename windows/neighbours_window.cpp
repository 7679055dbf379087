/*
 * Builds the five towns into a small off-screen picture at each paint, stretches it over the
 * client area and writes the labels on top, so the text is not stretched with it. TownPlaces gives
 * both the picture and the label position of each town, which keeps the two together under a
 * rotation. When the pictures or the font cannot be had, the shared failure flag is set and the
 * window paints its labels alone, in the dialog's own font.
 */
#include "windows/neighbours_window.h"

#include "platform/core/strings.h"
#include "platform/gdi/dc.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"
#include "simulation/city_state.h"
#include "simulation/world.h"
#include "windows/info_windows.h"
#include "windows/text_output.h"

#include <algorithm>

namespace {

constexpr int kTownSheet = 162;
constexpr int kNationFormat = 421;
constexpr uint8_t kTransparent = 0;
constexpr int kNationSeries = 14;
constexpr int kFirstArcology = 251;
constexpr int kArcologyTiles = 16;
constexpr int kArcologiesWithoutBonus = 140;
constexpr int32_t kBonusPerArcology = 20000;

// The window's client size and font size by the screen's width.
struct ScreenClass {
    int below;
    int width;
    int height;
    int fontSize;
};
// The first row whose bound lies above the screen width applies: 640 gives 201 x 157, 800 gives
// 251 x 196, and wider screens 322 x 252. The INT32_MAX row ends the search.
constexpr ScreenClass kScreens[] = {{641, 201, 157, 16}, {801, 251, 196, 18}, {INT32_MAX, 322, 252, 20}};

} // namespace

// Each bound belongs to the next picture, so 9999 gives 2 and 10000 gives 3. At zero or below, the
// city still gets picture 1, a neighbour picture 0.
int TownPicture(int32_t population, bool isCity)
{
    if (population <= 0)
        return isCity ? 1 : 0;
    if (population < 2000)
        return 1;
    if (population < 10000)
        return 2;
    if (population < 50000)
        return 3;
    if (population < 100000)
        return 4;
    return 5;
}

int32_t CityLabelPopulation()
{
    int arcologyTiles = 0;
    if (g_buildingCounts)
        for (int id = kFirstArcology; id < kFirstArcology + 4; ++id)
            arcologyTiles += g_buildingCounts[id];
    // The division drops a partial arcology: 2240 tiles are 140 and earn nothing, 2256 are 141 and
    // add 20000.
    const int n = arcologyTiles / kArcologyTiles;
    const int32_t bonus = n > kArcologiesWithoutBonus ? (n - kArcologiesWithoutBonus) * kBonusPerArcology : 0;
    return g_population + g_arcologyPopulation + bonus;
}

std::array<TownPlace, 5> TownPlaces(int rotation)
{
    // The second remainder brings negative rotations into 0-3: -1 becomes 3. At rotation 0 the
    // four places after the city hold neighbours 2, 3, 0 and 1.
    const int r = ((rotation % 4) + 4) % 4;
    // The city must stay first: OnPaint takes element 0 for it, and the neighbours are drawn
    // later, over it where pictures overlap.
    return {{
        {-1, POINT{38, 31}, POINT{100, 75}},
        {(r + 2) % 4, POINT{-26, -1}, POINT{40, 39}},
        {(r + 3) % 4, POINT{102, -1}, POINT{160, 39}},
        {r, POINT{102, 63}, POINT{160, 100}},
        {(r + 1) % 4, POINT{-26, 63}, POINT{40, 100}},
    }};
}

// ---- The window -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNeighborsDialog, CGameDialog)
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

CNeighborsDialog::CNeighborsDialog(CWnd* parent) : CGameDialog(DIALOG_NEIGHBOURS, parent) {}

BOOL CNeighborsDialog::OnInitDialog()
{
    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const ScreenClass* screen = kScreens;
    while (screenWidth >= screen->below)
        ++screen;
    // The window around a client area of that size, where it stands.
    const int border = GetBorderWidth();
    SetDialogSize(screen->width + 2 * border, screen->height + 2 * border + GetCaptionHeight());
    if (!g_windowBitmapsFailed) {
        CClientDC screenDC(this);
        // Held to at least 1 because the font height is divided by it.
        const int pixelsPerInch = std::max(screenDC.GetDeviceCaps(LOGPIXELSY), 1);
        m_picture = std::make_unique<OffscreenBitmap>();
        m_townSheet = std::make_unique<OffscreenBitmap>();
        const bool pictures = m_picture->Create(NEIGHBOURS_PICTURE_WIDTH, NEIGHBOURS_PICTURE_HEIGHT) &&
                              m_townSheet->LoadResource(kTownSheet);
        const bool font = m_labelFont.CreateFont(-(screen->fontSize * 72) / pixelsPerInch, FW_SEMIBOLD, false,
                                                 u"Times New Roman");
        // A picture that was made but gives no pixels counts as a failure too.
        bool pixels = pictures;
        for (OffscreenBitmap* picture : {m_picture.get(), m_townSheet.get()}) {
            pixels = pixels && picture->Lock() != nullptr;
            picture->Unlock();
        }
        // Any failure drops all three, so painting never meets a half-loaded set.
        if (!pixels || !font) {
            g_windowBitmapsFailed = 1;
            FreePictures();
        }
    }
    // Measured only now that it is settled which font will draw; OnPaint makes the same choice,
    // and the population is placed one such height below the name.
    m_labelFontHeight = (m_labelFont.IsValid() ? &m_labelFont : GetFont())->GetTextMetrics().tmHeight;
    CenterDialog();
    return TRUE;
}

void CNeighborsDialog::FreePictures()
{
    m_picture.reset();
    m_townSheet.reset();
    m_labelFont.DeleteObject();
}

void CNeighborsDialog::OnDestroyDialog()
{
    FreePictures();
    CGameDialog::OnDestroyDialog();
}

void CNeighborsDialog::OnSize(UINT type, int cx, int cy)
{
    (void)type, (void)cx, (void)cy;
    Default();
    // Picture and label positions both scale with the client area, so a new size makes the whole
    // window stale.
    InvalidateRect(nullptr, false);
}

void CNeighborsDialog::ComposePicture()
{
    uint8_t* out = m_picture->Lock();
    const uint8_t* sheet = m_townSheet->Lock();
    if (out && sheet) {
        const int outPitch = m_picture->GetPitch(), sheetPitch = m_townSheet->GetPitch();
        std::fill(out, out + outPitch * NEIGHBOURS_PICTURE_HEIGHT, NEIGHBOURS_GROUND_COLOR);
        for (const TownPlace& place : TownPlaces(g_mapRotation)) {
            // A missing population table counts as 0, which gives the neighbours town picture 0.
            const int32_t population = place.neighbour < 0 ? CityLabelPopulation()
                                       : g_neighbourPopulation ? g_neighbourPopulation[place.neighbour]
                                                               : 0;
            // The sheet stacks its pictures downwards: a population of 10000 picks picture 3,
            // which starts at sheet row 192.
            const int sheetTop = TOWN_PICTURE_HEIGHT * TownPicture(population, place.neighbour < 0);
            for (int y = 0; y < TOWN_PICTURE_HEIGHT; ++y) {
                const int outY = place.picture.y + y, sheetY = sheetTop + y;
                if (outY < 0 || outY >= NEIGHBOURS_PICTURE_HEIGHT || sheetY >= m_townSheet->GetHeight())
                    continue;
                for (int x = 0; x < TOWN_PICTURE_WIDTH; ++x) {
                    // Towns may hang over the edge: at x -26 the first 26 columns are skipped, and
                    // at x 102 the last 26, since 102 + 128 passes 204 by 26.
                    const int outX = place.picture.x + x;
                    if (outX < 0 || outX >= NEIGHBOURS_PICTURE_WIDTH || x >= m_townSheet->GetWidth())
                        continue;
                    const uint8_t c = sheet[sheetY * sheetPitch + x];
                    // Colour 0 is left out so that the ground and the towns drawn earlier show
                    // through.
                    if (c != kTransparent)
                        out[outY * outPitch + outX] = c;
                }
            }
        }
    }
    m_townSheet->Unlock();
    m_picture->Unlock();
}

void CNeighborsDialog::DrawOutlinedLabel(CDC& dc, int x, int y, const std::u16string& name, int32_t value)
{
    // Four black copies, each one pixel off diagonally, make the outline; the white copy has to
    // come last to lie on top.
    auto outlined = [&](int at, const std::u16string& text) {
        dc.SetTextColor(RGB(0, 0, 0));
        for (const POINT d : {POINT{1, 1}, POINT{1, -1}, POINT{-1, 1}, POINT{-1, -1}})
            DrawPlacedText(dc, x + d.x, at + d.y, 0, nullptr, text);
        dc.SetTextColor(RGB(255, 255, 255));
        DrawPlacedText(dc, x, at, 0, nullptr, text);
    };
    outlined(y, name);
    if (value != 0)
        outlined(y + m_labelFontHeight, FormatText("%ld", static_cast<long>(value)));
}

void CNeighborsDialog::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    const int W = client.right, H = client.bottom;
    if (m_picture && m_townSheet) {
        ComposePicture();
        m_picture->StretchDrawRect(dc, RECT{0, 0, NEIGHBOURS_PICTURE_WIDTH, NEIGHBOURS_PICTURE_HEIGHT}, client);
    }
    CFont* oldFont = dc.SelectObject(m_labelFont.IsValid() ? &m_labelFont : GetFont());
    dc.SetBkMode(TRANSPARENT);
    SetTextPlacement(PLACE_CENTER);
    // Multiplies before dividing to keep the integer share: in a 201 x 157 client area the label
    // point (100, 75) lands at (98, 73).
    auto at = [&](POINT share) {
        return POINT{W * share.x / NEIGHBOURS_PICTURE_WIDTH, H * share.y / NEIGHBOURS_PICTURE_HEIGHT};
    };
    const std::array<TownPlace, 5> places = TownPlaces(g_mapRotation);
    const POINT city = at(places[0].label);
    DrawOutlinedLabel(dc, city.x, city.y, g_cityName, CityLabelPopulation());
    // Series lie one after another, GRAPH_SAMPLES values each, so this is the first sample of
    // series 14.
    const int32_t nation = g_graphHistory ? g_graphHistory[kNationSeries * GRAPH_SAMPLES] : 0;
    const POINT nationAt = at(POINT{100, 143});
    dc.SetTextColor(RGB(255, 255, 255));
    // Going through uint32_t keeps a value with the top bit set from being sign-extended where
    // long has 64 bits.
    DrawPlacedText(dc, nationAt.x, nationAt.y, 0, nullptr,
                   FormatString(kNationFormat, static_cast<unsigned long>(static_cast<uint32_t>(nation))));
    // Starts at 1: the city's entry has neighbour -1, which must not index the tables.
    for (size_t i = 1; i < places.size(); ++i) {
        const int n = places[i].neighbour;
        const char16_t* name = g_neighbourNames[n];
        // The name ends at its first zero, or at the array's end when it has none.
        const std::u16string text(name, std::find(name, name + NEIGHBOUR_NAME_CHARS, u'\0'));
        const POINT p = at(places[i].label);
        DrawOutlinedLabel(dc, p.x, p.y, text, g_neighbourPopulation ? g_neighbourPopulation[n] : 0);
    }
    // The placement is set without naming a dc, so it is put back for later text; the old font is
    // selected again so that m_labelFont is not left in the dc.
    ResetTextPlacement();
    dc.SelectObject(oldFont);
}
