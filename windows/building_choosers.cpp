/*
 * Runs three modal windows in which the player picks a power plant, an arcology or a bridge.
 * Opening one refills a shared list of the kinds on offer, and the buttons, pictures and clicks
 * are then matched to kinds through positions in that list. The plant and arcology windows share
 * their paging, drawing and click lookup through a common base, while the bridge window has its
 * own layout and painting. The list must be filled before pictures are made or buttons placed. A
 * choice is left in m_result, which the Run functions at the end hand to the caller, each with its
 * own numbering and its own value for no choice.
 */
#include "windows/building_choosers.h"

#include "graphics/sprites.h"
#include "graphics/tile_draw.h"
#include "platform/core/strings.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"
#include "simulation/bridges.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/tool_availability.h"
#include "simulation/tools.h"
#include "simulation/world.h"
#include "windows/text_window.h"

#include <algorithm>

// Maps a position in the open window to a kind, in ascending kind order. Only the first
// g_chooserKindCount entries count; those behind them may be left over from an earlier window.
// There is one list for all the choosers, so filling it for one replaces what another had.
int32_t g_chooserKinds[CHOOSER_MAX_KINDS] = {};
int32_t g_chooserKindCount = 0;

namespace {

// The power plants are items 2-10 of TOOL_POWER, the arcologies 5-8 of
// TOOL_BUILDINGS.
constexpr int kFirstPlantItem = 2;
constexpr int kFirstArcologyItem = 5;
// The second row in the slot tables below lies this far under the first: 28 + 112 = 140 for Info
// and 48 + 112 = 160 for the kind buttons.
constexpr int kPlantRowHeight = 112;    // one row of kind buttons
constexpr int kPlantWindowMaxHeight = 280;
// The text records of a window are consecutive and follow the kind numbers, so hydro, kind 1, has
// record 1001.
constexpr int kInfoFirstPlantRecord = 1000;
constexpr int kInfoFirstArcologyRecord = 1009;
constexpr int kInfoFirstBridgeRecord = 2000;

// Turns a position and size into a RECT whose right and bottom lie just outside: Box(33, 28, 46,
// 18) is 33, 28, 79, 46.
constexpr RECT Box(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

// Slots run left to right, then down. ShowPage indexes them with the position minus m_page, so the
// Info and kind tables must keep the same order.
constexpr RECT kPlantInfoSlots[POWER_PLANT_PAGE] = {Box(33, 28, 46, 18), Box(148, 28, 47, 18), Box(33, 140, 46, 18),
                                                    Box(148, 140, 47, 18)};
constexpr RECT kPlantKindSlots[POWER_PLANT_PAGE] = {Box(5, 48, 103, 87), Box(121, 48, 102, 87),
                                                    Box(5, 160, 103, 87), Box(121, 160, 102, 87)};
constexpr RECT kArcologyInfoSlots[ARCOLOGY_PAGE] = {Box(37, 46, 46, 22), Box(144, 46, 46, 22)};
constexpr RECT kArcologyKindSlots[ARCOLOGY_PAGE] = {Box(6, 71, 101, 164), Box(119, 71, 104, 164)};

// The bridge chooser's three places: Info button, kind button, picture frame.
constexpr RECT kBridgeInfoSlots[BRIDGE_POSITIONS] = {Box(46, 15, 28, 20), Box(160, 15, 31, 20), Box(46, 135, 28, 20)};
constexpr RECT kBridgeKindSlots[BRIDGE_POSITIONS] = {Box(15, 100, 90, 15), Box(131, 100, 90, 15),
                                                     Box(15, 220, 90, 15)};
// Columns are 116 apart and rows 120 apart, as in the two button tables above; move a place in all
// three together.
constexpr RECT kBridgeFrames[BRIDGE_POSITIONS] = {Box(10, 5, 100, 114), Box(126, 5, 100, 114), Box(10, 125, 100, 114)};
constexpr int kBridgeFrameWidth = 100;
constexpr int kBridgeRowHeight = 120;
// The picture's size: the frame (10, 5)-(110, 129), each side rounded up to
// a multiple of 8.
constexpr int kBridgePictureWidth = 104;
constexpr int kBridgePictureHeight = 128;

constexpr int kGroundSprite = 770;

// Starts the list afresh and adds the kinds for which offered is true. The callback is a plain
// function pointer, which a lambda with captures cannot become, so the mask or limit travels
// separately as value. count must not exceed CHOOSER_MAX_KINDS, the size of the list.
int ListKinds(int count, bool (*offered)(int kind, int value), int value)
{
    g_chooserKindCount = 0;
    for (int k = 0; k < count; ++k)
        if (offered(k, value))
            g_chooserKinds[g_chooserKindCount++] = k;
    return g_chooserKindCount;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// right and bottom are exclusive, so a line one pixel thick needs them one past left or top.
void Line(CDC& dc, int left, int top, int right, int bottom, COLORREF color)
{
    dc.FillSolidRect(RECT{left, top, right, bottom}, color);
}

// Text centred on x with its bottom on line y.
void CentredText(CDC& dc, int x, int y, const std::u16string& text)
{
    const unsigned align = dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
    dc.TextOut(x, y, text);
    dc.SetTextAlign(align);
}

} // namespace

// Bit k of the mask offers kind k: a mask of 17, bits 0 and 4, lists coal and nuclear as positions
// 0 and 1.
int ListPowerPlants(int availableMask)
{
    return ListKinds(POWER_PLANT_KINDS, [](int k, int mask) { return (mask >> k & 1) != 0; }, availableMask);
}

// types is a count, not a mask: 2 lists kinds 0 and 1, zero or less lists none, and anything above
// ARCOLOGY_KINDS lists them all.
int ListArcologies(int types)
{
    return ListKinds(ARCOLOGY_KINDS, [](int k, int n) { return k < n; }, types);
}

int ListBridges(int typeMask)
{
    return ListKinds(BRIDGE_KINDS, [](int k, int mask) { return (mask >> k & 1) != 0; }, typeMask);
}

// page is the list position of the first kind shown, not a page number. With 9 kinds, 4 to a page,
// it goes 0, 4, 8 and back to 0; an empty list gives 0.
int NextChooserPage(int page, int count, int perPage)
{
    page += perPage;
    return page >= count ? 0 : page;
}

int PreviousChooserPage(int page, int count, int perPage)
{
    page -= perPage;
    // Going back from the first page wraps to the start of the last one: 9 kinds by 4 give 8 / 4 *
    // 4 = 8. The count - 1 matters when the last page is full: 8 kinds give 4, where count itself
    // would give 8, a page with nothing on it.
    if (page < 0)
        page = count > 0 ? (count - 1) / perPage * perPage : 0;
    return page;
}

// The table holds sprite numbers of the medium zoom, so one zoom's worth is taken off: coal's 707
// is 500 + 207, tile 207.
int PowerPlantTileId(int kind) { return g_powerPlantSprites[kind] - SPRITES_PER_ZOOM; }
int ArcologyTileId(int kind) { return TILE_ARCOLOGY_FIRST + kind; }

// A name set for the tile wins over the tool's own item name, which is used when the tile has none
// or the id is out of range.
std::u16string ChooserKindName(int tileId, int toolGroup, int toolItem)
{
    if (tileId >= 0 && tileId < SPRITES_PER_ZOOM && g_tileNames[tileId])
        return g_tileNames[tileId];
    return g_toolItemNames[toolGroup][toolItem];
}

// Lays out a sample stretch of bridge as a list of sprites placed relative to the picture's size.
// Each place is 8 left of and 4 below the one before: at 104 by 128 they run from (64, 58) to (32,
// 74). An unknown kind gives an empty list.
std::vector<SpritePlacement> BridgePicture(int kind, int width, int height)
{
    const int c = width / 2;
    // The five places of a span seen from the side, left-leaning: G, D, K,
    // F, I.
    auto x = [c](int i) { return c + 12 - 8 * i; };
    auto y = [height](int i) { return height - 70 + 4 * i; };
    std::vector<SpritePlacement> out;
    // Adds the ground first and the bridge piece after it at the same spot.
    auto piece = [&out](int sprite, int px, int py) {
        out.push_back({kGroundSprite, px, py});
        out.push_back({sprite, px, py});
    };
    // Indexed directly by kind, so the rows must stay in the order of bridge kinds 0 to 3.
    static constexpr int kPieces[4][5] = {
        {520, 592, 592, 592, 517}, // raised wires
        {591, 590, 591, 590, 591}, // rail bridge
        {588, 587, 588, 587, 588}, // causeway
        {588, 586, 589, 586, 588}, // raising bridge
    };
    switch (kind) {
    case BRIDGE_SUSPENSION:
        // The sprites count down as the places advance, 585 to 582, and 581 closes the row.
        for (int i = 0; i < 4; ++i)
            piece(585 - i, x(i), y(i));
        piece(581, x(4), y(4));
        break;
    case BRIDGE_HIWAY:
        // Each of the four places gets the same sprite twice, the second 8 right and 4 down, which
        // makes the deck two pieces deep.
        for (int i = 0; i < 4; ++i) {
            piece(573, x(i), y(i));
            piece(573, x(i) + 8, y(i) + 4);
        }
        break;
    case BRIDGE_REINFORCED:
        // These three pieces stand 16 across and 8 down from each other, twice the usual step, and
        // get no ground sprite.
        out.push_back({606, c + 4, height - 70});
        out.push_back({607, c - 12, height - 62});
        out.push_back({606, c - 28, height - 54});
        break;
    default:
        if (kind >= 0 && kind < 4)
            for (int i = 0; i < 5; ++i)
                piece(kPieces[kind][i], x(i), y(i));
        break;
    }
    return out;
}

// ---- The power plant and arcology choosers ------------------------------------------------

void CKindChooserDialog::MakePictures()
{
    // Makes the pictures for the whole list, not just the page in view, so turning pages only
    // moves buttons. A picture that fails leaves its place empty, and DrawKindButton then draws
    // the button without one.
    for (int p = 0; p < g_chooserKindCount; ++p) {
        const int sprite = SpriteOfKind(g_chooserKinds[p]);
        auto picture = std::make_unique<OffscreenBitmap>();
        if (MakeSpritePicture(*picture, SpriteWidth(sprite), SpriteHeight(sprite), sprite))
            m_pictures[p] = std::move(picture);
    }
}

void CKindChooserDialog::ShowPage()
{
    // The page size tells the two windows apart here, so POWER_PLANT_PAGE and ARCOLOGY_PAGE must
    // stay different.
    const RECT* kindSlots = PageSize() == POWER_PLANT_PAGE ? kPlantKindSlots : kArcologyKindSlots;
    const RECT* infoSlots = PageSize() == POWER_PLANT_PAGE ? kPlantInfoSlots : kArcologyInfoSlots;
    const int positions = PageSize() == POWER_PLANT_PAGE ? POWER_PLANT_KINDS : ARCOLOGY_KINDS;
    // Goes through the buttons of all kinds, not only those listed, so that the ones past the list
    // get hidden. With 9 plants and m_page at 8, only position 8 shows, moved into slot 0.
    for (int p = 0; p < positions; ++p) {
        const bool shown = p < g_chooserKindCount && p >= m_page && p < m_page + PageSize();
        CWnd* kind = GetDlgItem(KindButton(p));
        CWnd* info = GetDlgItem(InfoButton(p));
        if (shown) {
            if (kind)
                kind->MoveWindow(kindSlots[p - m_page]);
            if (info)
                info->MoveWindow(infoSlots[p - m_page]);
        }
        if (kind)
            kind->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        if (info)
            info->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    }
}

// A button stands for a list position, not a kind: if only coal and nuclear are offered, the
// second button gives kind 4. Returns -1 for an id outside the list; the signed casts let an id
// below firstButton come out negative.
int CKindChooserDialog::KindOfButton(UINT id, UINT firstButton) const
{
    const int p = static_cast<int>(id) - static_cast<int>(firstButton);
    return p >= 0 && p < g_chooserKindCount ? g_chooserKinds[p] : -1;
}

void CKindChooserDialog::DrawKindButton(DRAWITEMSTRUCT* item)
{
    const int p = static_cast<int>(item->CtlID) - static_cast<int>(KindButton(0));
    if (p < 0 || p >= g_chooserKindCount || !item->hDC)
        return;
    CDC& dc = *item->hDC;
    const RECT r = item->rcItem;
    const RECT inside{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    // A full draw builds the face from nothing and then adds the pressed and focus marks from
    // itemState. The other two cases only flip a mark on what is already there.
    if (item->itemAction & ODA_DRAWENTIRE) {
        const int w = Width(r), h = Height(r);
        dc.FillSolidRect(inside, GetSysColor(COLOR_BTNFACE));
        // The picture goes under the text: a tall building's picture reaches
        // down to the text lines, and they must stay readable.
        if (OffscreenBitmap* picture = m_pictures[p].get())
            DrawPicture(dc, *picture, r.left + (w - picture->GetWidth()) / 2,
                        r.top + (h - picture->GetHeight()) / 2 - PictureLift());
        // The font goes in before DrawKindText, which spaces its lines by the height of the
        // selected font.
        CFont* oldFont = dc.SelectObject(&m_font);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF oldColor = dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        DrawKindText(dc, r, g_chooserKinds[p]);
        dc.SetTextColor(oldColor);
        dc.SetBkMode(oldMode);
        dc.SelectObject(oldFont);
        // The frame without its corners, lit from the top left.
        const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
        Line(dc, r.left + 1, r.top, r.right - 1, r.top + 1, frame);
        Line(dc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom, frame);
        Line(dc, r.left, r.top + 1, r.left + 1, r.bottom - 1, frame);
        Line(dc, r.right - 1, r.top + 1, r.right, r.bottom - 1, frame);
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
        Line(dc, r.left + 1, r.top + 1, r.right - 2, r.top + 2, light);
        Line(dc, r.left + 1, r.top + 1, r.left + 2, r.bottom - 2, light);
        Line(dc, r.right - 2, r.top + 1, r.right - 1, r.bottom - 1, shadow);
        Line(dc, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1, shadow);
        if (item->itemState & ODS_SELECTED)
            dc.InvertRect(inside);
        if (item->itemState & ODS_FOCUS)
            dc.DrawFocusRect(RECT{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4});
    } else if (item->itemAction & ODA_SELECT) {
        // Inverting the same rectangle a second time restores it, so press and release share this
        // line. It must cover exactly the area inverted in the full draw, or traces would remain.
        dc.InvertRect(inside);
    } else if (item->itemAction & ODA_FOCUS) {
        // The focus rectangle is drawn by XOR, so the same call with the same rectangle also
        // removes it.
        dc.DrawFocusRect(RECT{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4});
    }
}

// Puts the focus on the window itself. FALSE from the init handler tells the dialog manager not to
// move it to the first control.
BOOL CKindChooserDialog::KeepFocus()
{
    SetFocus();
    return FALSE;
}

void CKindChooserDialog::OnOK()
{
    // Zero means nothing chosen. The kind handlers call CGameDialog::OnOK directly, because coming
    // through here would wipe the choice they have just stored.
    m_result = 0;
    CGameDialog::OnOK();
}

void CKindChooserDialog::OnCancel()
{
    m_result = 0;
    CGameDialog::OnCancel();
}

void CKindChooserDialog::OnDestroyDialog()
{
    for (auto& picture : m_pictures)
        picture.reset();
    CGameDialog::OnDestroyDialog();
}

// Each range needs consecutive ids, one per plant kind, because KindOfButton finds the list
// position by subtracting the first id.
BEGIN_MESSAGE_MAP(CPowerPlantDialog, CGameDialog)
ON_WM_DRAWITEM()
ON_COMMAND_RANGE(POWER_PLANT_KIND_BUTTON, POWER_PLANT_KIND_BUTTON + POWER_PLANT_KINDS - 1, OnKind)
ON_COMMAND_RANGE(POWER_PLANT_INFO_BUTTON, POWER_PLANT_INFO_BUTTON + POWER_PLANT_KINDS - 1, OnInfo)
ON_BN_CLICKED(POWER_PLANT_PREVIOUS, OnPrevious)
ON_BN_CLICKED(POWER_PLANT_NEXT, OnNext)
END_MESSAGE_MAP()

BOOL CPowerPlantDialog::OnInitDialog()
{
    m_font.CreateFont(11, 500, false, u"MS Sans Serif");
    // This chooser keeps the full-screen handling, then takes its own height.
    CGameDialog::OnInitDialog();
    // Must come before MakePictures and ShowPage, which both read the list.
    const int count = ListPowerPlants(g_powerPlantAvailable);
    RECT window;
    GetWindowRect(&window);
    int cancelHeight = 0;
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) {
        RECT r;
        cancel->GetWindowRect(&r);
        cancelHeight = Height(r);
    }
    // What the caption and borders take up, added because SetWindowPos wants the height of the
    // whole window and not of its inside.
    const int frame = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
    // Two kinds share a row, rounded up: 3 kinds need 2 rows, 224 pixels. From 5 kinds on, the 336
    // pixels of three rows alone pass the limit of 280, and the rest is reached by paging.
    const int height = std::min((count + 1) / 2 * kPlantRowHeight + frame + cancelHeight + 30, kPlantWindowMaxHeight);
    // This also moves the window to the screen's corner; CenterDialog below puts it in its final
    // place.
    SetWindowPos(nullptr, 0, 0, Width(window), height, SWP_NOZORDER | SWP_NOACTIVATE);
    m_result = 0;
    MakePictures();
    m_page = 0;
    ShowPage();
    CenterDialog();
    return KeepFocus();
}

void CPowerPlantDialog::DrawKindText(CDC& dc, const RECT& face, int kind)
{
    const int w = Width(face);
    const int line = dc.GetTextMetrics().tmHeight;
    const int bottom = face.bottom - 4;
    const int item = kFirstPlantItem + kind;
    CentredText(dc, face.left + w / 2, bottom, ChooserKindName(PowerPlantTileId(kind), TOOL_POWER, item));
    // Cost and output share the line above the name, on either side of the middle. On a face 103
    // wide the cost is centred at 51 + 20 + 10 = 81 and the output at 51 - 20 = 31.
    CentredText(dc, face.left + w / 2 + w / 5 + 10, bottom - line, Host().MoneyText(g_toolCosts[TOOL_POWER][item]));
    CentredText(dc, face.left + w / 2 - w / 5, bottom - line, FormatText("%d Mw", g_powerPlantOutputs[kind]));
}

void CPowerPlantDialog::OnDrawItem(int, DRAWITEMSTRUCT* item) { DrawKindButton(item); }

void CPowerPlantDialog::OnKind(UINT id)
{
    const int kind = KindOfButton(id, POWER_PLANT_KIND_BUTTON);
    if (kind < 0)
        return;
    // The result is the plant's item in TOOL_POWER, so coal gives 2 and fusion 10, and 0 stays
    // free for no choice.
    m_result = kind + kFirstPlantItem;
    CGameDialog::OnOK();
}

void CPowerPlantDialog::OnInfo(UINT id)
{
    const int kind = KindOfButton(id, POWER_PLANT_INFO_BUTTON);
    // Info leaves m_result alone and does not close the chooser.
    if (kind >= 0)
        ShowTextRecord(kInfoFirstPlantRecord + kind, DT_CENTER, this);
}

void CPowerPlantDialog::OnPrevious()
{
    m_page = PreviousChooserPage(m_page, g_chooserKindCount, POWER_PLANT_PAGE);
    ShowPage();
}

void CPowerPlantDialog::OnNext()
{
    m_page = NextChooserPage(m_page, g_chooserKindCount, POWER_PLANT_PAGE);
    ShowPage();
}

// There is no Previous button here; Next wraps round, so it reaches each page by itself.
BEGIN_MESSAGE_MAP(CArcologyDialog, CGameDialog)
ON_WM_DRAWITEM()
ON_WM_LBUTTONDOWN()
ON_COMMAND_RANGE(ARCOLOGY_KIND_BUTTON, ARCOLOGY_KIND_BUTTON + ARCOLOGY_KINDS - 1, OnKind)
ON_COMMAND_RANGE(ARCOLOGY_INFO_BUTTON, ARCOLOGY_INFO_BUTTON + ARCOLOGY_KINDS - 1, OnInfo)
ON_BN_CLICKED(ARCOLOGY_NEXT, OnNext)
END_MESSAGE_MAP()

BOOL CArcologyDialog::OnInitDialog()
{
    m_font.CreateFont(12, 500, false, u"MS Sans Serif");
    m_bFullScreen = FALSE;
    // The list is needed by ShowPage just below and by MakePictures at the end.
    ListArcologies(g_arcologyTypes);
    m_page = 0;
    ShowPage();
    CGameDialog::OnInitDialog();
    SetDialogSize(230, 265);
    CenterDialog();
    m_result = 0;
    MakePictures();
    return KeepFocus();
}

void CArcologyDialog::DrawKindText(CDC& dc, const RECT& face, int kind)
{
    const int x = face.left + Width(face) / 2;
    const int line = dc.GetTextMetrics().tmHeight;
    const int bottom = face.bottom - 4;
    const int item = kFirstArcologyItem + kind;
    // The lines are stacked from the bottom up: caption lowest, cost above it, name on top.
    CentredText(dc, x, bottom, LoadString(g_arcologyCaptionIds[kind]));
    CentredText(dc, x, bottom - line, Host().MoneyText(g_toolCosts[TOOL_BUILDINGS][item]));
    CentredText(dc, x, bottom - 2 * line, ChooserKindName(ArcologyTileId(kind), TOOL_BUILDINGS, item));
}

void CArcologyDialog::OnDrawItem(int, DRAWITEMSTRUCT* item) { DrawKindButton(item); }

void CArcologyDialog::OnKind(UINT id)
{
    const int kind = KindOfButton(id, ARCOLOGY_KIND_BUTTON);
    if (kind < 0)
        return;
    // One more than the kind, so that harbor, kind 0, differs from the 0 of no choice. This is not
    // a tool item number, unlike the plant chooser's result.
    m_result = kind + 1;
    CGameDialog::OnOK();
}

void CArcologyDialog::OnInfo(UINT id)
{
    const int kind = KindOfButton(id, ARCOLOGY_INFO_BUTTON);
    if (kind >= 0)
        ShowTextRecord(kInfoFirstArcologyRecord + kind, DT_CENTER, nullptr);
}

void CArcologyDialog::OnNext()
{
    m_page = NextChooserPage(m_page, g_chooserKindCount, ARCOLOGY_PAGE);
    ShowPage();
}

// ---- The bridge chooser ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBridgeDialog, CGameDialog)
ON_WM_PAINT()
ON_COMMAND_RANGE(120, 135, OnKind)
END_MESSAGE_MAP()

BOOL CBridgeDialog::OnInitDialog()
{
    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    const int count = ListBridges(m_typeMask);
    // Only the first BRIDGE_POSITIONS kinds of the list get a place; OnPaint and PositionOfButton
    // apply the same limit.
    const int shown = std::min(count, BRIDGE_POSITIONS);
    // Buttons here belong to kinds, not to positions, so all are hidden first and those of the
    // offered kinds are then moved to their places and shown.
    for (int k = 0; k < BRIDGE_KINDS; ++k) {
        for (UINT id : {g_bridgeKindButtons[k], g_bridgeInfoButtons[k]})
            if (CWnd* button = GetDlgItem(id))
                button->ShowWindow(SW_HIDE);
    }
    for (int p = 0; p < shown; ++p) {
        const int kind = g_chooserKinds[p];
        auto picture = std::make_unique<OffscreenBitmap>();
        const RECT inPicture{0, 0, kBridgePictureWidth, kBridgePictureHeight};
        if (MakeSpritePicture(*picture, Width(inPicture), Height(inPicture),
                              BridgePicture(kind, kBridgePictureWidth, kBridgePictureHeight)))
            m_pictures[p] = std::move(picture);
        if (CWnd* button = GetDlgItem(g_bridgeKindButtons[kind])) {
            button->MoveWindow(kBridgeKindSlots[p]);
            button->SetWindowText(LoadString(g_bridgeNameIds[kind]));
            button->ShowWindow(SW_SHOW);
        }
        if (CWnd* info = GetDlgItem(g_bridgeInfoButtons[kind])) {
            info->MoveWindow(kBridgeInfoSlots[p]);
            info->ShowWindow(SW_SHOW);
        }
    }
    RECT window;
    GetWindowRect(&window);
    // A single bridge needs one column, 100 + 24 = 124 wide; otherwise the window keeps the width
    // it has.
    const int width = count > 1 ? Width(window) : kBridgeFrameWidth + 24;
    SetDialogSize(width, (count + 1) / 2 * kBridgeRowHeight + 30);
    // No choice is -1 here, since 0 is a real kind, the raised wires.
    m_result = -1;
    CenterDialog();
    SetFocus();
    return FALSE;
}

void CBridgeDialog::OnPaint()
{
    CPaintDC dc(this);
    const int shown = std::min<int>(g_chooserKindCount, BRIDGE_POSITIONS);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    for (int p = 0; p < shown; ++p) {
        const RECT& frame = kBridgeFrames[p];
        // The picture is a little larger than its frame: at 104 by 128 in a frame of 100 by 114 it
        // starts 2 pixels left of the frame and, with the 8 added, 1 below its top.
        if (OffscreenBitmap* picture = m_pictures[p].get())
            DrawPicture(dc, *picture, frame.left + (Width(frame) - picture->GetWidth()) / 2,
                        frame.top + (Height(frame) - picture->GetHeight()) / 2 + 8);
        // The price grows with the span: m_length times the cost of one unit of this kind.
        const int32_t price = m_length * g_bridgeCosts[g_chooserKinds[p]];
        const unsigned align = dc.SetTextAlign(TA_LEFT | TA_TOP);
        // Comes after the picture because the price lies on top of it, with no background of its
        // own.
        dc.TextOut(frame.left + Width(frame) / 2 - 15, frame.top + 75, Host().MoneyText(price));
        dc.SetTextAlign(align);
    }
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
}

// buttons is a table by kind, so the search goes from each shown position through its kind to the
// id. A button of a kind that has no place gives -1.
int CBridgeDialog::PositionOfButton(UINT id, const UINT* buttons) const
{
    const int shown = std::min<int>(g_chooserKindCount, BRIDGE_POSITIONS);
    for (int p = 0; p < shown; ++p)
        if (buttons[g_chooserKinds[p]] == id)
            return p;
    return -1;
}

void CBridgeDialog::OnKind(UINT id)
{
    // The command range 120-135 mixes kind and Info buttons, so the id is looked up in one table
    // and then the other. An id in neither, such as 122, does nothing.
    if (const int p = PositionOfButton(id, g_bridgeKindButtons); p >= 0) {
        // Stored before closing through the base class; this window's own OnOK would set it back
        // to -1.
        m_result = g_chooserKinds[p];
        CGameDialog::OnOK();
    } else if (const int q = PositionOfButton(id, g_bridgeInfoButtons); q >= 0) {
        ShowTextRecord(kInfoFirstBridgeRecord + g_chooserKinds[q], DT_CENTER, this);
    }
}

void CBridgeDialog::OnOK()
{
    m_result = -1;
    CGameDialog::OnOK();
}

void CBridgeDialog::OnCancel()
{
    m_result = -1;
    CGameDialog::OnCancel();
}

void CBridgeDialog::OnDestroyDialog()
{
    for (auto& picture : m_pictures)
        picture.reset();
    CGameDialog::OnDestroyDialog();
}

// ---- The shell's entries --------------------------------------------------------------------

int RunPowerPlantChooser(CWnd* parent)
{
    CPowerPlantDialog dialog(parent);
    dialog.DoModal();
    const int item = dialog.m_result;
    // Returns a TOOL_POWER item from 2 to 10, or 0 if the window closed without a choice.
    return item >= kFirstPlantItem && item < kFirstPlantItem + POWER_PLANT_KINDS ? item : 0;
}

int RunArcologyChooser()
{
    CArcologyDialog dialog(nullptr);
    dialog.DoModal();
    // Returns 1 to 4 for the arcology kinds 0 to 3, or 0 for none.
    return dialog.m_result >= 1 && dialog.m_result <= ARCOLOGY_KINDS ? dialog.m_result : 0;
}

int RunBridgeChooserDialog(CWnd* parent, int length, int typeMask)
{
    CBridgeDialog dialog(parent);
    // Both values must be set before DoModal: OnInitDialog lists the bridges from the mask, and
    // OnPaint prices them by the length.
    dialog.m_length = length;
    dialog.m_typeMask = typeMask;
    dialog.DoModal();
    // The bridge kind itself, or -1 for none, so a caller must test for a negative value and not
    // for zero.
    return dialog.m_result;
}
