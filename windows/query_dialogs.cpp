/*
 * Answers a query on a map tile by choosing between two modal dialogs. QueryTile looks up the
 * tile's label code: a code that leads to a facility record in use opens CFacilityQueryDialog, and
 * other tiles go to CQueryDialog through ShowTileQuery. The tile dialog takes its content from
 * DescribeTile, which reads the map layers, while the facility dialog edits a copy of the name
 * that QueryTile writes back after OK. Both need their fields set before DoModal, because
 * OnInitDialog already picks the picture from them. The tile dialog also publishes its ids and
 * locked pixels in three globals for as long as it is open.
 */
#include "windows/query_dialogs.h"

#include "graphics/sprites.h"
#include "graphics/tile_draw.h"
#include "platform/core/strings.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/window_dc.h"
#include "simulation/city_state.h"
#include "simulation/demolition.h"
#include "simulation/events.h"
#include "simulation/host.h"
#include "simulation/power_water.h"
#include "simulation/terrain.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "windows/analyze_dialog.h"
#include "windows/facility_info.h"
#include "windows/sprite_picture.h"
#include "windows/text_output.h"
#include "windows/text_window.h"

#include <algorithm>

int16_t g_queryTileId = -1;
int16_t g_querySpriteId = -1;
// Points into the tile dialog's locked bitmap. OnPaint unlocks and locks that bitmap again, so the
// pointer must be read anew after a repaint.
uint8_t* g_queryPixels = nullptr;

namespace {

// Strings of the tile query.
enum : int {
    STR_TRAFFIC_UNIT = 814,
    STR_FEET_DEEP = 815,
    STR_YES = 819,
    STR_NO = 820,
    STR_GALLONS_PER_MONTH = 822,
    STR_STORED_GALLONS = 823,
    STR_FEET = 824,
    STR_THOUSAND_PER_ACRE = 825,
    STR_ZONED = 812,
    STR_TRAFFIC = 813,
    STR_LAND_VALUE = 816,
    STR_CRIME = 817,
    STR_POLLUTION = 818,
    STR_WATERED = 821,
    STR_POWERED = 826,
    STR_ALTITUDE = 827,
};

// Tile categories below id 124: the first bound above the id gives it.
constexpr uint8_t kCategoryBounds[22] = {1, 5, 6, 13, 14, 29, 44, 63, 67, 71, 73,
                                         81, 86, 92, 93, 97, 106, 108, 112, 116, 120, 124};
constexpr int kCategoryClearLand = 158;
constexpr int kCategoryFreshWater = 159;
constexpr int kCategorySaltWater = 160;
constexpr int kCategoryBoat = 161;
constexpr int kBoatSprite = 1380;
constexpr int kClosestZoom = 1000; // sprite ids of zoom level 2
constexpr int kMediumZoom = 500;

constexpr int kPumpGallonsPerUnit = 720;
constexpr int kTowerGallonsPerTile = 10000;

constexpr int kLibraryRecords[] = {3000, 3001, 3002, 3003};

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

bool IsTrafficTile(int id)
{
    return InRange(id, 29, 43) || InRange(id, 63, 70) || InRange(id, 73, 91) || InRange(id, 93, 107);
}

// These ids all lie within the ranges of IsTrafficTile; DescribeTile doubles the figure for them.
bool IsHighwayPiece(int id) { return InRange(id, 73, 80) || InRange(id, 97, 107); }

bool BoatOn(int row, int col)
{
    // The label layer holds codes of several kinds, and only those in the thing range may index
    // g_thingTable.
    const int code = g_labelLayer[row][col];
    return g_thingTable && InRange(code, LABEL_THING_FIRST, LABEL_THING_LAST) &&
           g_thingTable[code - LABEL_THING_FIRST].type == THING_BOAT;
}

int TrafficAt(int row, int col)
{
    // The traffic map has one cell for two by two tiles. A tile beyond the edge counts as 0, so
    // callers can ask for neighbours without a check.
    return OnMap(row, col) ? g_trafficMap[row / 2][col / 2] : 0;
}

std::u16string LevelWord(int level)
{
    // Levels of 180 and more keep word 5. The bounds belong to the higher word: 119 gives word 3
    // and 120 gives word 4.
    int word = 5;
    if (level < 1)
        word = 1;
    else if (level < 60)
        word = 2;
    else if (level < 120)
        word = 3;
    else if (level < 180)
        word = 4;
    return GetCategoryName(2200, word);
}

std::u16string Number(long value) { return FormatText("%ld", value); }

} // namespace

// ---- The tile query's contents ------------------------------------------------------------------

int TileCategory(int row, int col)
{
    const int id = g_buildingLayer[row][col];
    // Ids from 124 on have a category each, starting at 22, right after the last grouped one.
    if (id >= 124)
        return id - 102;
    // Id 0 stops at once with category 0, meaning no building. Id 30 passes the bounds 1, 5, 6,
    // 13, 14 and 29 and stops below 44, which gives 6. Ids 120 to 123 end at 21 through the loop's
    // limit, which also keeps the index inside the table.
    int category = 0;
    while (category < 21 && id >= kCategoryBounds[category])
        ++category;
    if (category != 0)
        return category;
    if (g_terrainLayer[row][col] < TERRAIN_UNDERWATER)
        return kCategoryClearLand;
    // Tested before the salt water flag, so a boat hides the kind of water beneath it.
    if (BoatOn(row, col))
        return kCategoryBoat;
    return g_tileFlagLayer[row][col] & TILEFLAG_SALTWATER ? kCategorySaltWater : kCategoryFreshWater;
}

TileQuery DescribeTile(int row, int col)
{
    TileQuery q;
    // Off the map the result has zero ids, no title and no lines.
    if (!OnMap(row, col))
        return q;
    const int id = g_buildingLayer[row][col];
    const int terrain = g_terrainLayer[row][col];
    const uint8_t flags = g_tileFlagLayer[row][col];
    q.tileId = id;
    // A tile without a building is pictured by its terrain. Both kinds of id are shifted to the
    // largest sprites; the boat's id is already complete and replaces the sum.
    q.spriteId = id != 0 ? id + kClosestZoom : g_terrainSpriteIds[terrain] + kClosestZoom;
    if (BoatOn(row, col))
        q.spriteId = kBoatSprite;
    // A name of the tile's own takes precedence over the shared category name.
    q.title = g_tileNames[id] ? std::u16string(g_tileNames[id]) : GetCategoryName(2000, TileCategory(row, col));

    const int zone = g_zoneLayer[row][col] & ZONE_CODE_MASK;
    // Zone and traffic share the row at y = 40, so a road tile that also carries a zone code from
    // 1 to 9 shows its zone and no traffic.
    if (InRange(zone, 1, 9)) {
        q.lines.push_back({40, LoadString(STR_ZONED), GetCategoryName(2100, zone)});
        // The density text sits 16 entries after the zone's name; zones without one get no second
        // line.
        if (std::u16string density = GetCategoryName(2100, zone + 16); !density.empty())
            q.lines.push_back({60, std::u16string(), density});
    } else if (IsTrafficTile(id)) {
        // Adds the four neighbours instead of reading the tile's own cell. As cells cover two by
        // two tiles, two of the neighbours always fall into the tile's own cell, which thus weighs
        // double.
        int e = TrafficAt(row - 1, col) + TrafficAt(row, col - 1) + TrafficAt(row + 1, col) + TrafficAt(row, col + 1);
        if (IsHighwayPiece(id))
            e *= 2;
        // With 40 in all four neighbours the sum is 160, so a road shows 20 and a highway, doubled
        // to 320, shows 40.
        q.lines.push_back({40, LoadString(STR_TRAFFIC), Number(e / 8) + u" " + LoadString(STR_TRAFFIC_UNIT)});
    }

    const int altitude = LandAltitude(g_altitudeLayer[row][col]);
    // Either a water terrain or an altitude below the sea level makes the tile count as under
    // water, which drops the land value, power and water lines.
    bool underWater = terrain >= TERRAIN_UNDERWATER;
    std::u16string height;
    if (altitude < g_seaLevel) {
        underWater = true;
        // Measured to the middle of a 100-foot level: one level below the sea gives 50 feet, two
        // give 150.
        height = Number((g_seaLevel - altitude) * 100 - 50) + u" " + LoadString(STR_FEET_DEEP);
    } else {
        // Land level with the sea shows 50 feet, or 100 when its terrain code is 1 to 15.
        const int above = (altitude - g_seaLevel) * 100 + (InRange(terrain, 1, 15) ? 100 : 50);
        height = Number(above) + u" " + LoadString(STR_FEET);
    }
    q.lines.push_back({80, LoadString(STR_ALTITUDE), height});

    // The stored land value counts from zero, so a cell of 0 is shown as 1. Lines have fixed
    // heights, and a line left out leaves its row blank instead of moving the others up.
    if (!underWater)
        q.lines.push_back({100, LoadString(STR_LAND_VALUE),
                           Number(g_landValueMap[row / 2][col / 2] + 1) + LoadString(STR_THOUSAND_PER_ACRE)});
    q.lines.push_back({120, LoadString(STR_CRIME), LevelWord(g_crimeMap[row / 2][col / 2])});
    q.lines.push_back({140, LoadString(STR_POLLUTION), LevelWord(g_pollutionMap[row / 2][col / 2])});

    if (id > TILE_TREES_LAST && zone != ZONE_MILITARY && !underWater) {
        const bool powered = flags & TILEFLAG_POWERED;
        // The last field turns the line red when the tile has no power.
        q.lines.push_back({160, LoadString(STR_POWERED), LoadString(powered ? STR_YES : STR_NO), !powered});
        TileQueryLine water{180, LoadString(STR_WATERED), std::u16string()};
        // Pumps and towers show an amount in place of yes or no, and their line never turns red,
        // even at 0.
        if (id == TILE_WATER_PUMP) {
            water.value = Number(long(PumpSupply(row, col)) * kPumpGallonsPerUnit) + u" " +
                          LoadString(STR_GALLONS_PER_MONTH);
        } else if (id == TILE_WATER_TOWER) {
            // The four tiles of the tower's footprint, wherever the query hit
            // it: from its first row and last column.
            int16_t top = static_cast<int16_t>(row), right = static_cast<int16_t>(col);
            const int size = FindFootprint(top, right, TILE_WATER_TOWER);
            // Each watered tile of the footprint adds 10000 gallons, so a tower with three of its
            // four tiles watered shows 30000.
            int watered = 0;
            for (int r = top; r < top + size; ++r)
                for (int c = right - size + 1; c <= right; ++c)
                    if (OnMap(r, c) && (g_tileFlagLayer[r][c] & TILEFLAG_WATERED))
                        ++watered;
            water.value = Number(long(watered) * kTowerGallonsPerTile) + u" " + LoadString(STR_STORED_GALLONS);
        } else {
            const bool wet = flags & TILEFLAG_WATERED;
            water.value = LoadString(wet ? STR_YES : STR_NO);
            water.warning = !wet;
        }
        q.lines.push_back(water);
    }
    return q;
}

std::u16string TileDebugLine(int row, int col)
{
    // X is the row and Y the column, which matters when comparing this line with coordinates used
    // elsewhere.
    std::u16string line = u"X=" + Number(row) + u"  Y=" + Number(col);
    if (OnMap(row, col)) {
        if (g_tileFlagLayer[row][col] & TILEFLAG_ROTATED)
            line += u"flip";
        line += u"  Txt=" + Number(g_labelLayer[row][col]);
    }
    return line;
}

// ---- The facility query's rules ----------------------------------------------------------

std::vector<int> FacilityQuerySounds(int kind, int counter)
{
    struct KindSound {
        uint8_t first, last;
        int16_t sound;
    };
    // Power plants hum; rewards cheer; each service has its own call.
    static constexpr KindSound kSounds[] = {
        {198, 207, 514}, {208, 208, 513}, {213, 213, 513}, {215, 215, 513}, {219, 219, 513}, {243, 243, 513},
        {255, 255, 513}, {209, 210, 506}, {211, 211, 509}, {214, 214, 523}, {217, 217, 523}, {216, 216, 522},
        {218, 218, 527}, {236, 236, 521}, {237, 237, 524}, {248, 248, 511}, {251, 254, 526},
    };
    // The whole table is searched and matches are played in its order; a kind that it does not
    // list gets no sound from it.
    std::vector<int> sounds;
    for (const KindSound& k : kSounds)
        if (InRange(kind, k.first, k.last))
            sounds.push_back(k.sound);
    // An arcology also cheers when it thrives and protests when it decays.
    if (InRange(kind, TILE_ARCOLOGY_FIRST, TILE_ARCOLOGY_LAST)) {
        // Counters from 4 to 9 add nothing.
        if (counter > 9)
            sounds.push_back(513);
        else if (counter < 4)
            sounds.push_back(512);
    }
    return sounds;
}

int FacilityPictureSprite(int kind) { return kind <= TILE_DESALINIZATION ? kind + kClosestZoom : kind + kMediumZoom; }

int FacilityExtraCaption(int kind)
{
    if (kind == TILE_CITY_HALL)
        return 810; // "Analyze"
    if (kind == TILE_LIBRARY)
        return 811; // "Ruminate"
    return 0;
}

// ---- The facility query -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFacilityQueryDialog, CGameDialog)
ON_BN_CLICKED(FACILITY_RENAME_BUTTON, OnRename)
ON_WM_PAINT()
ON_BN_CLICKED(FACILITY_EXTRA_BUTTON, OnExtra)
END_MESSAGE_MAP()

void CFacilityQueryDialog::DoDataExchange(CDataExchange* dx)
{
    // m_name travels both ways here: into the edit box when the dialog opens, and back with its
    // length checked when it is accepted.
    DDX_Text(dx, FACILITY_NAME_EDIT, m_name);
    DDV_MaxChars(dx, m_name, FACILITY_NAME_CHARS);
}

BOOL CFacilityQueryDialog::OnInitDialog()
{
    m_font.CreateFont(12, 500, false, u"MS Sans Serif");
    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    CenterDialog();
    // The name stays locked until OnRename enables the box.
    if (CWnd* name = GetDlgItem(FACILITY_NAME_EDIT))
        name->EnableWindow(false);
    if (CWnd* extra = GetDlgItem(FACILITY_EXTRA_BUTTON)) {
        if (const int caption = FacilityExtraCaption(m_kind)) {
            const std::u16string text = LoadString(caption);
            extra->SetWindowText(text);
            // Widened on both sides so that the caption fits.
            RECT r;
            extra->GetWindowRect(&r);
            // MoveWindow expects the parent's client coordinates, while GetWindowRect gives screen
            // coordinates.
            ScreenToClient(&r);
            CClientDC dc(extra);
            if (CFont* font = extra->GetFont())
                dc.SelectObject(font);
            // Half of the missing width plus an 8-pixel margin. A caption 90 wide on a button 60
            // wide gives (90 + 8 - 60) / 2 = 19 on each side, so the button becomes 98 wide and
            // keeps its centre. A button that is wide enough is left alone.
            const int grow = (dc.GetTextExtent(text).cx + 8 - (r.right - r.left)) / 2;
            if (grow > 0)
                extra->MoveWindow(r.left - grow, r.top, r.right - r.left + 2 * grow, r.bottom - r.top);
        } else {
            extra->ShowWindow(SW_HIDE);
        }
    }
    const int sprite = FacilityPictureSprite(m_kind);
    m_pictureWidth = SpriteWidth(sprite);
    m_pictureHeight = SpriteHeight(sprite);
    auto picture = std::make_unique<OffscreenBitmap>();
    // The width is rounded up to a multiple of 8, and the height to the next multiple above it: 40
    // by 40 becomes 40 by 48. If this fails, m_picture stays null and OnPaint leaves the picture
    // out.
    if (MakeSpritePicture(*picture, (m_pictureWidth + 7) & ~7, (m_pictureHeight + 8) & ~7, sprite))
        m_picture = std::move(picture);
    return TRUE;
}

void CFacilityQueryDialog::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    if (m_picture)
        DrawPicture(dc, *m_picture, client.right - m_pictureWidth - 20, (client.bottom - m_pictureHeight) / 2);
    CFont* oldFont = dc.SelectObject(&m_font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    // Read again at each paint, so the five lines follow the label that the tile carries at that
    // moment.
    const int code = OnMap(m_row, m_col) ? g_labelLayer[m_row][m_col] : 0;
    if (InRange(code, LABEL_FACILITY_FIRST, LABEL_FACILITY_LAST))
        for (int line = 0; line < 5; ++line)
            DrawFacilityInfoLine(dc, code - LABEL_FACILITY_FIRST, line, 12, 60 + 20 * line);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
    // The building's sound once, when the window first shows.
    if (!m_soundPlayed) {
        // Painting happens many times, so the flag keeps later repaints silent.
        m_soundPlayed = true;
        const int counter = InRange(code, LABEL_FACILITY_FIRST, LABEL_FACILITY_LAST) && g_facilityTable
                                ? g_facilityTable[code - LABEL_FACILITY_FIRST].counter
                                : 0;
        for (int sound : FacilityQuerySounds(m_kind, counter))
            Host().PlaySoundEffect(sound);
    }
}

void CFacilityQueryDialog::OnRename()
{
    auto* name = dynamic_cast<CEdit*>(GetDlgItem(FACILITY_NAME_EDIT));
    if (!name)
        return;
    name->EnableWindow(true);
    name->SetFocus();
    // Selects the whole text, so that typing replaces the old name.
    name->SetSel(0, -1);
}

void CFacilityQueryDialog::OnExtra()
{
    // The kinds tested here must match those for which FacilityExtraCaption returns a caption; for
    // other kinds the button is hidden.
    if (m_kind == TILE_CITY_HALL) {
        RunAnalyzeDialog(this);
    } else if (m_kind == TILE_LIBRARY) {
        for (int record : kLibraryRecords)
            ShowTextRecord(record, DT_CENTER, this);
    }
}

void CFacilityQueryDialog::OnDestroyDialog()
{
    m_font.DeleteObject();
    m_picture.reset();
    CGameDialog::OnDestroyDialog();
}

// ---- The tile query -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQueryDialog, CGameDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CQueryDialog::OnInitDialog()
{
    m_font.CreateFont(12, 500, false, u"MS Sans Serif");
    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    CenterDialog();
    const TileQuery q = DescribeTile(m_row, m_col);
    // The sprite is settled once here, while OnPaint calls DescribeTile again for the texts. The
    // table therefore follows changes in the city, but the picture does not.
    g_queryTileId = static_cast<int16_t>(q.tileId);
    g_querySpriteId = static_cast<int16_t>(q.spriteId);
    m_picture = std::make_unique<OffscreenBitmap>();
    // At least one pixel each way, so that a sprite without a size does not ask for an empty
    // bitmap.
    if (m_picture->Create(std::max(1, SpriteWidth(q.spriteId)), SpriteHeight(q.spriteId) + 1))
        g_queryPixels = m_picture->Lock();
    return TRUE;
}

void CQueryDialog::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    const TileQuery q = DescribeTile(m_row, m_col);
    const std::string language = Host().Language();
    const bool wide = language == "ger" || language == "fre";
    const int g = language == "ger" ? 50 : language == "fre" ? 1 : 0;
    if (m_picture && m_picture->HasPicture() && g_querySpriteId >= 0) {
        // The bitmap is unlocked while the sprite is drawn into it and copied to the window. The
        // global is null meanwhile and gets the new address from the Lock below.
        m_picture->Unlock();
        g_queryPixels = nullptr;
        const int w = SpriteWidth(g_querySpriteId), h = SpriteHeight(g_querySpriteId);
        MakeSpritePicture(*m_picture, std::max(1, w), h + 1, g_querySpriteId);
        // Centres the picture at three quarters of the width, or four fifths for German and
        // French: in a window 400 wide at 300 or 320.
        DrawPicture(dc, *m_picture, client.right * (wide ? 4 : 3) / (wide ? 5 : 4) - w / 2, client.bottom / 2 - h / 2);
        g_queryPixels = m_picture->Lock();
    }
    CFont* oldFont = dc.SelectObject(&m_font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const COLORREF oldColor = dc.SetTextColor(text);
    const unsigned oldAlign = dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut(client.right / 2, 16, q.title);
    constexpr COLORREF kWarning = RGB(255, 0, 0);
    for (const TileQueryLine& line : q.lines) {
        dc.SetTextColor(text);
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        // Labels end at g + 100 and values start at g + 110, leaving a gap of 10. German moves
        // both columns 50 to the right.
        dc.TextOut(g + 100, line.y, line.label);
        dc.SetTextColor(line.warning ? kWarning : text);
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        dc.TextOut(g + 110, line.y, line.value);
    }
    dc.SetTextColor(text);
    // Checked only while painting, so pressing Alt shows the line at the next repaint.
    if (Host().HeldKeys() & KEYFLAG_ALT)
        dc.TextOut(client.left + 10, client.bottom - 30, TileDebugLine(m_row, m_col));
    dc.SetTextAlign(oldAlign);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
}

void CQueryDialog::OnDestroyDialog()
{
    // Cleared before the bitmap goes, so that the pointer never outlives the pixels.
    g_queryTileId = -1;
    g_querySpriteId = -1;
    g_queryPixels = nullptr;
    m_picture.reset();
    m_font.DeleteObject();
    CGameDialog::OnDestroyDialog();
}

// ---- The query tool ---------------------------------------------------------------------------

void ShowTileQuery(int row, int col, CWnd* parent)
{
    CQueryDialog dialog(parent);
    dialog.m_row = row;
    dialog.m_col = col;
    dialog.DoModal();
}

void QueryTile(int row, int col, CWnd* parent)
{
    if (!OnMap(row, col))
        return;
    const int code = g_labelLayer[row][col];
    // Stays null when the code belongs to something else or there is no facility table, which
    // leads to the tile query just as an unused record of kind 0 does.
    const FacilityRecord* record =
        g_facilityTable && InRange(code, LABEL_FACILITY_FIRST, LABEL_FACILITY_LAST)
            ? &g_facilityTable[code - LABEL_FACILITY_FIRST]
            : nullptr;
    if (!record || record->kind == 0) {
        ShowTileQuery(row, col, parent);
        return;
    }
    // The Mayor's House shows the city's latest opinion of its mayor.
    if (record->kind == TILE_MAYORS_HOUSE)
        UpdateMayorsHouse();
    CFacilityQueryDialog dialog(parent);
    dialog.m_kind = record->kind;
    dialog.m_row = row;
    dialog.m_col = col;
    // Labels and facilities share the code, but the label table is indexed by the code itself and
    // the facility table by its distance from LABEL_FACILITY_FIRST.
    LabelRecord& label = g_labelTable[code];
    // Copies up to the first zero, or LABEL_CHARS - 1 characters if none comes earlier.
    dialog.m_name = std::u16string(label.text, std::find(label.text, label.text + LABEL_CHARS - 1, u'\0'));
    // Leaving the dialog in another way keeps the old name.
    if (dialog.DoModal() != IDOK)
        return;
    const size_t n = std::min<size_t>(dialog.m_name.size(), FACILITY_NAME_CHARS);
    std::copy_n(dialog.m_name.begin(), n, label.text);
    // Clears what a longer old name would leave behind and ends the new one. LABEL_CHARS must stay
    // larger than FACILITY_NAME_CHARS, or a name of full length would have no closing zero.
    std::fill(label.text + n, label.text + LABEL_CHARS, u'\0');
}
