#pragma once
// Menus: menu bars and popups with checks and greying, loaded from menu
// resources of our own, the popup tracking that returns the chosen command,
// the command bar at the bottom of the screen that holds a frame's menu
// bar, and accelerator tables.

#include "platform/ui/controls.h"
#include "platform/ui/wnd.h"

#include <memory>
#include <string_view>
#include <vector>

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_RADIOCHECK = 0x0200;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// Heights of a popup's rows in pixels.
constexpr int MENU_ITEM_HEIGHT = 18;
constexpr int MENU_SEPARATOR_HEIGHT = 7;

class CMenu {
public:
    struct Item {
        UINT id = 0;
        UINT flags = 0;
        CString text;
        std::unique_ptr<CMenu> popup;
    };

    CMenu() = default;
    CMenu(const CMenu& other) { *this = other; }
    CMenu& operator=(const CMenu& other);

    bool CreateMenu();
    bool CreatePopupMenu() { return CreateMenu(); }
    // From the "MENU" resource of that id (its text, see ParseMenuText).
    bool LoadMenu(UINT id);
    // The menu text: one item a line, nested by two-space indentation:
    //   popup Title          a popup holding the lines indented below it
    //   32801 Load City      a command item (id, text)
    //   separator
    // An item may end with "| checked", "| grayed" or both.
    bool ParseMenuText(std::string_view text, std::string* error = nullptr);
    void DestroyMenu() { m_items.clear(); m_valid = false; }
    bool IsValid() const { return m_valid; }

    int GetMenuItemCount() const { return int(m_items.size()); }
    UINT GetMenuItemID(int position) const;   // -1 (as UINT) for popups, 0 for separators
    CMenu* GetSubMenu(int position) const;
    UINT GetMenuState(UINT item, UINT flags) const;   // -1 (as UINT) when there is none
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    const Item* GetItem(int position) const;

    bool AppendMenu(UINT flags, UINT_PTR id = 0, const CString& text = CString());
    // With MF_POPUP, id is a CMenu* whose items are copied in.
    bool InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, const CString& text = CString());
    bool ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, const CString& text = CString());
    bool DeleteMenu(UINT position, UINT flags);
    bool RemoveMenu(UINT position, UINT flags) { return DeleteMenu(position, flags); }
    // Returns the previous state (MF_CHECKED or MF_UNCHECKED), -1 when none.
    UINT CheckMenuItem(UINT item, UINT flags);
    // Returns the previous state (MF_GRAYED or MF_ENABLED), -1 when none.
    UINT EnableMenuItem(UINT item, UINT flags);
    bool CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);

    // Shows the popup at (x, y) (screen), sends WM_INITMENUPOPUP to owner
    // first and tracks the stylus and keys until an item is chosen or the
    // popup is dismissed. With TPM_RETURNCMD returns the chosen id (0 when
    // none); otherwise posts WM_COMMAND to owner and returns TRUE.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* excluded = nullptr);

private:
    std::vector<Item> m_items;
    bool m_valid = false;
    Item* Find(UINT item, UINT flags, CMenu** holder = nullptr);
    const Item* Find(UINT item, UINT flags) const;
};

// Where item index of the popup shows when it is tracked at (x, y).
RECT GetPopupItemRect(const CMenu& menu, int x, int y, UINT flags, int index);
// The popup's whole rectangle when tracked at (x, y).
RECT GetPopupRect(const CMenu& menu, int x, int y, UINT flags);
// True while a popup menu is tracked.
bool IsMenuTracking();

// Menu resources: text in the format of CMenu::ParseMenuText.
void RegisterMenuText(UINT id, std::string_view text);

// ---- The command bar -----------------------------------------------------------------------
// The strip at the bottom of the screen that holds a frame's menu bar: a
// tap on a title opens that popup above the bar; the chosen command goes to
// the owner frame as WM_COMMAND.
class CCommandBar : public CControl {
public:
    CCommandBar();
    ~CCommandBar() override;
    bool Create(CWnd* owner);
    bool InsertMenuBar(UINT menuId);
    void SetMenu(const CMenu& menu);
    CMenu* GetMenu() const override { return m_menu.get(); }
    void DrawMenuBar() override { Invalidate(true); }
    // The title rectangle of menu-bar position index (client coordinates).
    RECT GetTitleRect(int index) const;
    // Opens the popup of position index (as a tap on its title does).
    void OpenPopup(int index);

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<CMenu> m_menu;
    int m_openIndex = -1;
    mutable std::unique_ptr<CFont> m_smallFont; // for titles too wide for the bar
    void Paint(CDC& dc) override;
    // The titles' font: the bar's own, or a smaller one when the titles do
    // not fit across the bar with it.
    CFont* TitleFont() const;
    int TitlesWidth(CFont* font) const;
    int TitleRoom() const;
};

// ---- Accelerators ---------------------------------------------------------------------------
constexpr uint8_t FVIRTKEY = 0x01;
constexpr uint8_t FSHIFT = 0x04;
constexpr uint8_t FCONTROL = 0x08;
constexpr uint8_t FALT = 0x10;

struct ACCEL {
    uint8_t fVirt = FVIRTKEY;
    uint16_t key = 0;
    uint16_t cmd = 0;
};

struct AcceleratorTable {
    std::vector<ACCEL> entries;
};
using HACCEL = const AcceleratorTable*;

// A table that lives until the program ends.
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
// From the "ACCEL" resource of that id: lines "KEY [shift] [ctrl] [alt] ID"
// where KEY is a letter, a digit, a number or a key name (F1, LEFT, ...).
HACCEL LoadAccelerators(UINT id);
void RegisterAcceleratorText(UINT id, std::string_view text);
// Turns a matching key-down into WM_COMMAND (high word 1) sent to window;
// true when the key was an accelerator. A command whose item in the
// window's menu is greyed is swallowed without a command.
bool TranslateAccelerator(CWnd* window, HACCEL table, const MSG* msg);
