#pragma once
// The query tool's windows. A tile that carries a facility opens the
// facility query: the building's picture, its five information lines, its
// name (which Rename unlocks) and, for City Hall and libraries, a button
// that opens the land-use report or the library's musings. Every other tile
// opens the tile query: its picture and name and a small table of zone or
// traffic, altitude, land value, crime, pollution, power and water.

#include "graphics/offscreen_bitmap.h"
#include "platform/gdi/font.h"
#include "windows/game_dialog.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr UINT DIALOG_TILE_QUERY = 142;
constexpr UINT DIALOG_FACILITY_QUERY = 154;
constexpr UINT FACILITY_RENAME_BUTTON = 3;
constexpr UINT FACILITY_EXTRA_BUTTON = 120;
constexpr UINT FACILITY_NAME_EDIT = 152;
constexpr int FACILITY_NAME_CHARS = 24;

// The tile query's picture while its window is open (-1 and null when
// closed).
extern int16_t g_queryTileId;
extern int16_t g_querySpriteId;
extern uint8_t* g_queryPixels;

// ---- What the tile query shows ----------------------------------------------------------------
struct TileQueryLine {
    int y;
    std::u16string label; // drawn right-aligned, ending at the label column
    std::u16string value; // drawn from the value column
    bool warning = false; // in red
};
struct TileQuery {
    int tileId = 0;
    int spriteId = 0;
    std::u16string title;
    std::vector<TileQueryLine> lines;
};
// The tile's picture, title and table, as the window draws them.
TileQuery DescribeTile(int row, int col);
// The tile category of an id (the string is 593 + category); 158-161 for
// clear land, fresh water, salt water and a boat.
int TileCategory(int row, int col);
// "X=.. Y=.. flip Txt=.." shown while Alt is held.
std::u16string TileDebugLine(int row, int col);

// ---- What the facility query does -------------------------------------------------------------
// The sounds of a facility's query by its kind (and, for arcologies, its
// condition counter), in the order they play.
std::vector<int> FacilityQuerySounds(int kind, int counter);
// The picture's sprite of a facility kind: zoom 2, or zoom 1 for the
// arcologies and the dome.
int FacilityPictureSprite(int kind);
// The extra button's caption string: City Hall's and the library's; 0 none.
int FacilityExtraCaption(int kind);

class CFacilityQueryDialog : public CGameDialog {
public:
    explicit CFacilityQueryDialog(CWnd* parent) : CGameDialog(DIALOG_FACILITY_QUERY, parent) {}
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnDestroyDialog() override;

    int32_t m_kind = 0;
    int32_t m_row = 0;
    int32_t m_col = 0;
    CString m_name;
    CFont m_font;
    std::unique_ptr<OffscreenBitmap> m_picture;
    int32_t m_pictureWidth = 0;
    int32_t m_pictureHeight = 0;
    bool m_soundPlayed = false;

    DECLARE_MESSAGE_MAP()
    void OnPaint();
    void OnRename();
    void OnExtra();
};

class CQueryDialog : public CGameDialog {
public:
    explicit CQueryDialog(CWnd* parent) : CGameDialog(DIALOG_TILE_QUERY, parent) {}
    BOOL OnInitDialog() override;
    void OnDestroyDialog() override;

    int32_t m_row = 0;
    int32_t m_col = 0;
    CFont m_font;
    std::unique_ptr<OffscreenBitmap> m_picture;

    DECLARE_MESSAGE_MAP()
    void OnPaint();
};

// The query tool at a tile: the facility query for a tile with a facility
// record, else the tile query.
void QueryTile(int row, int col, CWnd* parent);
void ShowTileQuery(int row, int col, CWnd* parent);
