#pragma once
// The three building choosers: the power plant, the arcology and the bridge
// type. Each offered kind is a large button with its picture (drawn from the
// city's sprites), its name, its price and (power plants) its output, plus
// an INFO button that opens its description in the text window.
//
// The choosers keep the keyboard focus themselves, so that Enter means OK
// rather than a click of the first button.
//
// Results: the power plant chooser gives the tool item of TOOL_POWER (kind
// + 2), the arcology chooser 1-4 (the caller selects item result + 4 of
// TOOL_BUILDINGS), the bridge chooser the kind 0-6. Only a kind button
// chooses: every other way out (Cancel, Enter, the caption's close box)
// gives 0 (bridges -1), so the caller selects nothing.

#include "graphics/offscreen_bitmap.h"
#include "platform/gdi/font.h"
#include "windows/game_dialog.h"
#include "windows/sprite_picture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr UINT DIALOG_POWER_PLANT_CHOOSER = 113;
constexpr UINT DIALOG_ARCOLOGY_CHOOSER = 151;
constexpr UINT DIALOG_BRIDGE_CHOOSER = 153;

constexpr int POWER_PLANT_KINDS = 9;
constexpr int ARCOLOGY_KINDS = 4;
constexpr int BRIDGE_KINDS = 7;
constexpr int CHOOSER_MAX_KINDS = 9;

// Controls by offered position p.
constexpr UINT POWER_PLANT_KIND_BUTTON = 120; // + p
constexpr UINT POWER_PLANT_INFO_BUTTON = 3;   // + p
constexpr UINT POWER_PLANT_PREVIOUS = 462;    // "<<"
constexpr UINT POWER_PLANT_NEXT = 463;        // ">>"
constexpr UINT ARCOLOGY_KIND_BUTTON = 256;    // + p
constexpr UINT ARCOLOGY_INFO_BUTTON = 260;    // + p
constexpr UINT ARCOLOGY_NEXT = 465;           // "Next"
constexpr int POWER_PLANT_PAGE = 4;
constexpr int ARCOLOGY_PAGE = 2;
constexpr int BRIDGE_POSITIONS = 3; // the bridge builder never offers more

// ---- What is offered (building_chooser_tables.cpp for the tables) ------------------------
// Megawatts of each power plant kind; its picture (medium zoom sprite).
extern const int16_t g_powerPlantOutputs[POWER_PLANT_KINDS];
extern const int16_t g_powerPlantSprites[POWER_PLANT_KINDS];
extern const int16_t g_arcologySprites[ARCOLOGY_KINDS];
// The population caption of each arcology kind (a string id).
extern const int16_t g_arcologyCaptionIds[ARCOLOGY_KINDS];
// The bridge chooser's kind and Info buttons by kind.
extern const UINT g_bridgeKindButtons[BRIDGE_KINDS];
extern const UINT g_bridgeInfoButtons[BRIDGE_KINDS];

// The offered kinds of the chooser that is open, in kind order, and their
// count (kept program-wide: the button handlers read them).
extern int32_t g_chooserKinds[CHOOSER_MAX_KINDS];
extern int32_t g_chooserKindCount;

// Fill g_chooserKinds and return the count: the power plants whose bit of
// the availability mask is set, the first `types` arcologies (at most
// four), the bridge kinds whose bit of the mask is set.
int ListPowerPlants(int availableMask);
int ListArcologies(int types);
int ListBridges(int typeMask);

// The first position of the next page: back to 0 once it reaches the
// count. And of the previous page: below 0 it goes to the last page.
int NextChooserPage(int page, int count, int perPage);
int PreviousChooserPage(int page, int count, int perPage);

// The name shown for a building: the tile set's name of the tile id when it
// gave one, else the tool item's name.
std::u16string ChooserKindName(int tileId, int toolGroup, int toolItem);
// The tile id of a power plant kind and of an arcology kind.
int PowerPlantTileId(int kind);
int ArcologyTileId(int kind);

// The sprites of a bridge kind's picture of width w and height h, in
// drawing order: each piece on a plain ground sprite (the reinforced bridge
// without it).
std::vector<SpritePlacement> BridgePicture(int kind, int width, int height);

// ---- The windows ---------------------------------------------------------------------------
// What the power plant and arcology choosers share: one picture per offered
// kind, the chooser's font, the owner-drawn kind buttons and their pages.
class CKindChooserDialog : public CGameDialog {
public:
    CKindChooserDialog(UINT templateId, CWnd* parent) : CGameDialog(templateId, parent) {}

    int32_t m_result = 0;
    std::array<std::unique_ptr<OffscreenBitmap>, CHOOSER_MAX_KINDS> m_pictures;
    CFont m_font;

    void OnDestroyDialog() override;

protected:
    // Per chooser: its kinds' buttons, its page size, its pictures' lift.
    virtual UINT KindButton(int position) const = 0;
    virtual UINT InfoButton(int position) const = 0;
    virtual int PageSize() const = 0;
    virtual int PictureLift() const = 0;
    // The text lines of a kind button's face, from its bottom.
    virtual void DrawKindText(CDC& dc, const RECT& face, int kind) = 0;
    virtual int SpriteOfKind(int kind) const = 0;

    void MakePictures();
    // Shows the offered positions of the page m_page, the others hidden.
    void ShowPage();
    void DrawKindButton(DRAWITEMSTRUCT* item);
    // The offered kind of a button id, -1 for none.
    int KindOfButton(UINT id, UINT firstButton) const;

    // The chooser keeps the keyboard focus itself rather than giving it to
    // its first button: Enter is OK, Escape Cancel (OnInitDialog's result).
    BOOL KeepFocus();
    // Every way out other than a kind button chooses nothing.
    void OnOK() override;
    void OnCancel() override;
};

class CPowerPlantDialog : public CKindChooserDialog {
public:
    explicit CPowerPlantDialog(CWnd* parent) : CKindChooserDialog(DIALOG_POWER_PLANT_CHOOSER, parent) {}
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    void OnKind(UINT id);
    void OnInfo(UINT id);
    void OnPrevious();
    void OnNext();

protected:
    UINT KindButton(int position) const override { return POWER_PLANT_KIND_BUTTON + position; }
    UINT InfoButton(int position) const override { return POWER_PLANT_INFO_BUTTON + position; }
    int PageSize() const override { return POWER_PLANT_PAGE; }
    int PictureLift() const override { return 13; }
    void DrawKindText(CDC& dc, const RECT& face, int kind) override;
    int SpriteOfKind(int kind) const override { return g_powerPlantSprites[kind]; }
};

class CArcologyDialog : public CKindChooserDialog {
public:
    explicit CArcologyDialog(CWnd* parent) : CKindChooserDialog(DIALOG_ARCOLOGY_CHOOSER, parent) {}
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    void OnKind(UINT id);
    void OnInfo(UINT id);
    void OnNext();
    // A tap on the chooser's own surface does nothing at all.
    void OnLButtonDown(UINT, POINT) {}

protected:
    UINT KindButton(int position) const override { return ARCOLOGY_KIND_BUTTON + position; }
    UINT InfoButton(int position) const override { return ARCOLOGY_INFO_BUTTON + position; }
    int PageSize() const override { return ARCOLOGY_PAGE; }
    int PictureLift() const override { return 20; }
    void DrawKindText(CDC& dc, const RECT& face, int kind) override;
    int SpriteOfKind(int kind) const override { return g_arcologySprites[kind]; }
};

class CBridgeDialog : public CGameDialog {
public:
    explicit CBridgeDialog(CWnd* parent) : CGameDialog(DIALOG_BRIDGE_CHOOSER, parent) {}
    BOOL OnInitDialog() override;
    void OnDestroyDialog() override;

    int32_t m_length = 0;   // the span, set by the caller
    int32_t m_typeMask = 0; // bit k: kind k fits the span
    int32_t m_result = -1;
    std::array<std::unique_ptr<OffscreenBitmap>, BRIDGE_POSITIONS> m_pictures;

    DECLARE_MESSAGE_MAP()
    void OnPaint();
    // A kind button chooses; an Info button shows the kind's description.
    void OnKind(UINT id);

protected:
    void OnOK() override;
    void OnCancel() override;
    // The offered position of a kind or Info button, -1 for none.
    int PositionOfButton(UINT id, const UINT* buttons) const;
};

// The windows as the shell runs them: the chosen tool item of TOOL_POWER
// (0 none), the chosen arcology 1-4 (0 none), the chosen bridge kind (-1
// none).
int RunPowerPlantChooser(CWnd* parent);
int RunArcologyChooser();
int RunBridgeChooserDialog(CWnd* parent, int length, int typeMask);
