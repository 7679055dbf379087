/*
 * Keeps menus as trees of items, runs them as popup windows, draws the command bar whose titles
 * open them, and turns key presses into WM_COMMAND messages. Menus and accelerator tables are both
 * read from text: a registered text first, then an embedded resource. CCommandBar::OpenPopup lets
 * the owner update the items through WM_INITMENUPOPUP and then calls CMenu::TrackPopupMenu, which
 * runs a message loop of its own until an item is chosen or the menu is dismissed. g_tracking
 * keeps a second such loop from starting. The chosen id is returned or posted to the owner, as the
 * flags ask.
 */
#include "platform/ui/menu.h"

#include "platform/core/resources.h"
#include "platform/core/strings.h"
#include "platform/gdi/font.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/controls.h"
#include "platform/ui/key_names.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system_internal.h"

#include <algorithm>
#include <map>
#include <sstream>

// ---- Menu data ---------------------------------------------------------------------------

CMenu& CMenu::operator=(const CMenu& other)
{
    // Without this test, clearing m_items would destroy the very items to be copied.
    if (this == &other)
        return *this;
    m_valid = other.m_valid;
    m_items.clear();
    for (const Item& item : other.m_items) {
        Item copy;
        copy.id = item.id;
        copy.flags = item.flags;
        copy.text = item.text;
        // Submenus are copied as well, so the two trees share no popup and a change in one does
        // not show in the other.
        if (item.popup)
            copy.popup = std::make_unique<CMenu>(*item.popup);
        m_items.push_back(std::move(copy));
    }
    return *this;
}

// Also empties a menu that is already filled; ParseMenuText relies on that to start afresh.
bool CMenu::CreateMenu()
{
    m_items.clear();
    m_valid = true;
    return true;
}

static std::map<UINT, std::string>& MenuTexts()
{
    // Inside a function the map exists at the first call, even when that comes from a static
    // initialiser in another file.
    static std::map<UINT, std::string> texts;
    return texts;
}

// A second text for the same id replaces the first; menus already loaded keep their items.
void RegisterMenuText(UINT id, std::string_view text)
{
    MenuTexts()[id] = std::string(text);
}

// A registered text wins over a resource with the same id. When neither exists the menu keeps its
// present items.
bool CMenu::LoadMenu(UINT id)
{
    auto it = MenuTexts().find(id);
    if (it != MenuTexts().end())
        return ParseMenuText(it->second);
    EnsureEmbeddedResources();
    ResourceData data = FindResourceData("MENU", int(id));
    if (!data)
        return false;
    return ParseMenuText(std::string_view(reinterpret_cast<const char*>(data.data), data.size));
}

// Reads one item per line: an id and its text, "separator", or "popup" and its text, with the
// popup's own items indented deeper. Blank lines and lines starting with "#" are skipped. A line
// without a proper id ends the parse with false, and the items read so far stay in the menu.
bool CMenu::ParseMenuText(std::string_view text, std::string* error)
{
    CreateMenu();
    // A stack of (indentation, menu) for the popups being filled.
    std::vector<std::pair<int, CMenu*>> stack{{-1, this}};
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only spaces count as indentation.
        size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos || line[indent] == '#')
            continue;
        std::string body = line.substr(indent);
        UINT flags = 0;
        // Only the last " | " splits off the options, so an earlier one stays in the text. Option
        // words other than these two are ignored.
        if (size_t bar = body.rfind(" | "); bar != std::string::npos) {
            std::string options = body.substr(bar + 3);
            body.erase(bar);
            if (options.find("checked") != std::string::npos)
                flags |= MF_CHECKED;
            if (options.find("grayed") != std::string::npos)
                flags |= MF_GRAYED;
        }
        // Closes the popups that this line is not indented under. After a popup at 0 with items at
        // 2, a line at 0 pops that popup and lands beside it. The first entry, at -1, is never
        // popped, so there is always a target.
        while (stack.size() > 1 && stack.back().first >= int(indent))
            stack.pop_back();
        CMenu* target = stack.back().second;
        if (body == "separator") {
            target->AppendMenu(MF_SEPARATOR);
        } else if (body.rfind("popup ", 0) == 0) {
            Item item;
            item.flags = MF_POPUP | flags;
            item.id = UINT(-1);
            item.text = Utf8ToUtf16(body.substr(6));
            item.popup = std::make_unique<CMenu>();
            item.popup->CreateMenu();
            // Taken before the item is moved. The popup lives on the heap, so the pointer still
            // holds when the item moves or m_items grows.
            CMenu* popup = item.popup.get();
            target->m_items.push_back(std::move(item));
            stack.push_back({int(indent), popup});
        } else {
            char* end = nullptr;
            unsigned long id = std::strtoul(body.c_str(), &end, 10);
            // The id must be followed by a space or the end of the line: "101 Open" is accepted,
            // "101x" is not.
            if (end == body.c_str() || (*end != ' ' && *end != 0)) {
                if (error)
                    *error = "menu line " + std::to_string(number) + ": expected an id";
                return false;
            }
            std::string name = *end ? std::string(end + 1) : std::string();
            target->AppendMenu(MF_STRING | flags, UINT_PTR(id), Utf8ToUtf16(name));
        }
    }
    return true;
}

// Gives 0 for a separator, and UINT(-1) for a popup or a position out of range.
UINT CMenu::GetMenuItemID(int position) const
{
    if (position < 0 || position >= int(m_items.size()))
        return UINT(-1);
    const Item& item = m_items[size_t(position)];
    if (item.flags & MF_POPUP)
        return UINT(-1);
    if (item.flags & MF_SEPARATOR)
        return 0;
    return item.id;
}

// Null for an item without a popup too. The menu keeps ownership of what it returns.
CMenu* CMenu::GetSubMenu(int position) const
{
    if (position < 0 || position >= int(m_items.size()))
        return nullptr;
    return m_items[size_t(position)].popup.get();
}

const CMenu::Item* CMenu::GetItem(int position) const
{
    if (position < 0 || position >= int(m_items.size()))
        return nullptr;
    return &m_items[size_t(position)];
}

// With MF_BYPOSITION the item is an index into this menu alone. Otherwise it is an id, searched
// depth first through the submenus, and the first match wins; popups and separators are never
// matched by id. The holder is set to the menu that directly contains the item. The pointer
// returned is good only until that menu's items are added to or removed.
CMenu::Item* CMenu::Find(UINT item, UINT flags, CMenu** holder)
{
    if (flags & MF_BYPOSITION) {
        if (item >= m_items.size())
            return nullptr;
        if (holder)
            *holder = this;
        return &m_items[item];
    }
    for (Item& i : m_items) {
        if (!(i.flags & (MF_POPUP | MF_SEPARATOR)) && i.id == item) {
            if (holder)
                *holder = this;
            return &i;
        }
        if (i.popup)
            if (Item* found = i.popup->Find(item, flags, holder))
                return found;
    }
    return nullptr;
}

const CMenu::Item* CMenu::Find(UINT item, UINT flags) const
{
    return const_cast<CMenu*>(this)->Find(item, flags, nullptr);
}

// For a popup the number of its items is added from bit 8 up, so five items add 0x500. Callers
// must test for UINT(-1) before looking at flags, since that value has them all set.
UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    const Item* i = Find(item, flags);
    if (!i)
        return UINT(-1);
    UINT state = i->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR);
    if (i->popup)
        state |= UINT(i->popup->GetMenuItemCount()) << 8;
    return state;
}

// An item that is not found empties the text and gives 0.
int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    const Item* i = Find(item, flags);
    text = i ? i->text : CString();
    return int(text.size());
}

bool CMenu::AppendMenu(UINT flags, UINT_PTR id, const CString& text)
{
    return InsertMenu(UINT(m_items.size()), flags | MF_BYPOSITION, id, text);
}

// With MF_POPUP the id is really a pointer to a CMenu, which is copied: the caller keeps its own
// menu, and later changes to it do not appear here.
bool CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, const CString& text)
{
    m_valid = true;
    Item item;
    // MF_BYPOSITION describes the call, not the item, so it is not stored.
    item.flags = flags & ~MF_BYPOSITION;
    item.text = text;
    if (flags & MF_POPUP) {
        auto* source = reinterpret_cast<const CMenu*>(id);
        item.popup = std::make_unique<CMenu>(source ? *source : CMenu());
        item.popup->m_valid = true;
        item.id = UINT(-1);
    } else {
        item.id = UINT(id);
    }
    // The end is the place used when the id to insert before is not found.
    size_t at = m_items.size();
    if (flags & MF_BYPOSITION) {
        at = std::min<size_t>(position, m_items.size());
    } else {
        // Looks at this menu only, not at its submenus; if the id occurs twice, the last one
        // counts.
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].id == position && !(m_items[i].flags & (MF_POPUP | MF_SEPARATOR)))
                at = i;
    }
    m_items.insert(m_items.begin() + std::ptrdiff_t(at), std::move(item));
    return true;
}

bool CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR id, const CString& text)
{
    Item* i = Find(position, flags);
    if (!i)
        return false;
    // The popup object stays with its item, so its flag must stay too. The other flags are
    // replaced, and a caller who wants to keep a check mark or a greyed state has to pass it
    // again.
    UINT kept = i->flags & MF_POPUP;
    i->flags = (flags & ~MF_BYPOSITION) | kept;
    if (!(flags & MF_POPUP) && !kept)
        i->id = UINT(id);
    i->text = text;
    return true;
}

// The item may sit in a submenu, so it is erased from the menu that Find reports as its holder. A
// popup item takes its whole submenu with it.
bool CMenu::DeleteMenu(UINT position, UINT flags)
{
    CMenu* holder = nullptr;
    Item* i = Find(position, flags, &holder);
    if (!i)
        return false;
    auto& items = holder->m_items;
    // Find returns a pointer into this same vector, so the difference is the item's index.
    items.erase(items.begin() + (i - items.data()));
    return true;
}

// Returns the former check flag, or UINT(-1) when there is no such item. CheckMenuRadioItem uses
// this to notice missing ids.
UINT CMenu::CheckMenuItem(UINT item, UINT flags)
{
    Item* i = Find(item, flags);
    if (!i)
        return UINT(-1);
    UINT old = i->flags & MF_CHECKED;
    i->flags = (i->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return old;
}

UINT CMenu::EnableMenuItem(UINT item, UINT flags)
{
    Item* i = Find(item, flags);
    if (!i)
        return UINT(-1);
    UINT old = i->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so flags with neither of them enable the item.
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return old;
}

// Checks one item of a range and clears the others: for 10 to 12 with item 11, the marks of 10 and
// 12 go. Ids missing from the menu are passed over, and the result is true only when the item
// itself was found.
bool CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags)
{
    bool found = false;
    for (UINT i = first; i <= last; ++i) {
        bool on = i == item;
        if (CheckMenuItem(i, flags | (on ? MF_CHECKED : MF_UNCHECKED)) != UINT(-1) && on)
            found = true;
    }
    return found;
}

// ---- Popup layout ----------------------------------------------------------------------

static int PopupWidth(const CMenu& menu)
{
    CFont* font = GetStockFont();
    int widest = 40;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        const CMenu::Item* item = menu.GetItem(i);
        if (!(item->flags & MF_SEPARATOR))
            widest = std::max(widest, font->MeasureWidth(item->text));
    }
    // Of the 30 pixels, Paint uses 16 before the text for the check mark, 10 after it for the
    // arrow, and 2 for the edges.
    return widest + 30;
}

static int PopupHeight(const CMenu& menu)
{
    // Two pixels at the top and two at the bottom. ItemRectInPopup uses the same start and row
    // heights, so the two must change together.
    int h = 2;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        h += (menu.GetItem(i)->flags & MF_SEPARATOR) ? MENU_SEPARATOR_HEIGHT : MENU_ITEM_HEIGHT;
    return h + 2;
}

// Places the popup around the anchor as the flags ask, then shifts it onto the screen. A popup 100
// wide, right-aligned at x 60, would start at -40 and is moved to 0.
RECT GetPopupRect(const CMenu& menu, int x, int y, UINT flags)
{
    int w = PopupWidth(menu);
    int h = PopupHeight(menu);
    if (flags & TPM_RIGHTALIGN)
        x -= w;
    else if (flags & TPM_CENTERALIGN)
        x -= w / 2;
    if (flags & TPM_BOTTOMALIGN)
        y -= h;
    else if (flags & TPM_VCENTERALIGN)
        y -= h / 2;
    // The limit at 0 is applied last, so a popup larger than the screen keeps its top left corner
    // visible.
    x = std::max(0, std::min(x, SCREEN_WIDTH - w));
    y = std::max(0, std::min(y, SCREEN_HEIGHT - h));
    return RECT{x, y, x + w, y + h};
}

// Item rectangle inside the popup's client area.
static RECT ItemRectInPopup(const CMenu& menu, int width, int index)
{
    int y = 2;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        int h = (menu.GetItem(i)->flags & MF_SEPARATOR) ? MENU_SEPARATOR_HEIGHT : MENU_ITEM_HEIGHT;
        if (i == index)
            return RECT{1, y, width - 1, y + h};
        y += h;
    }
    // An index outside the menu gives an empty rectangle.
    return RECT{};
}

// Screen coordinates of an item, worked out without opening a window, from the same layout that
// TrackPopupMenu uses for its first popup.
RECT GetPopupItemRect(const CMenu& menu, int x, int y, UINT flags, int index)
{
    RECT popup = GetPopupRect(menu, x, y, flags);
    RECT item = ItemRectInPopup(menu, popup.right - popup.left, index);
    OffsetRect(&item, popup.left, popup.top);
    return item;
}

// ---- Popup windows and tracking ------------------------------------------------------------

namespace {

// True while the loop in TrackPopupMenu runs.
bool g_tracking = false;

// One open popup level. It only draws and finds items; the loop in TrackPopupMenu takes the input
// and tells it what to highlight.
class CPopupMenuWnd : public CControl {
public:
    // Not owned; the menu has to outlive the window.
    CMenu* m_menu = nullptr;
    int m_highlight = -1;

    bool Open(CMenu* menu, const RECT& rect, CWnd* owner)
    {
        m_menu = menu;
        return CreateEx(WS_EX_NOACTIVATE | WS_EX_TOPMOST, CString(), WS_POPUP | WS_BORDER | WS_VISIBLE, rect, owner, 0);
    }

    int ItemAt(POINT client) const
    {
        RECT client_;
        GetClientRect(&client_);
        // Item rectangles are measured over the whole window, while this point lies inside its
        // 1-pixel border. A client width of 98 stands for a window of 100, and client point 0,0
        // for 1,1.
        for (int i = 0; i < m_menu->GetMenuItemCount(); ++i)
            if (PtInRect(ItemRectInPopup(*m_menu, client_.right + 2, i), POINT{client.x + 1, client.y + 1}))
                return i;
        return -1;
    }

    void SetHighlight(int index)
    {
        if (index != m_highlight) {
            m_highlight = index;
            Invalidate(true);
        }
    }

    void Paint(CDC& dc) override
    {
        RECT client;
        GetClientRect(&client);
        dc.FillSolidRect(client, GetSysColor(COLOR_MENU));
        dc.SetBkMode(TRANSPARENT);
        for (int i = 0; i < m_menu->GetMenuItemCount(); ++i) {
            const CMenu::Item* item = m_menu->GetItem(i);
            RECT r = ItemRectInPopup(*m_menu, client.right + 2, i);
            // Goes from window back to client coordinates by taking off the border.
            OffsetRect(&r, -1, -1);
            if (item->flags & MF_SEPARATOR) {
                int y = (r.top + r.bottom) / 2;
                dc.FillSolidRect(RECT{r.left + 2, y, r.right - 2, y + 1}, GetSysColor(COLOR_BTNSHADOW));
                continue;
            }
            bool grey = (item->flags & (MF_GRAYED | MF_DISABLED)) != 0;
            bool lit = i == m_highlight;
            if (lit)
                dc.FillSolidRect(r, GetSysColor(COLOR_HIGHLIGHT));
            COLORREF text = grey ? GetSysColor(COLOR_GRAYTEXT)
                                 : GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
            dc.SetTextColor(text);
            if (item->flags & MF_CHECKED) {
                // A check mark: a short and a long stroke.
                CPen pen(PS_SOLID, 1, text);
                CPen* old = dc.SelectObject(&pen);
                int cx = r.left + 4, cy = (r.top + r.bottom) / 2;
                // The second pass, one pixel lower, makes the mark thicker.
                for (int k = 0; k < 2; ++k) {
                    dc.MoveTo(cx, cy - 1 + k);
                    dc.LineTo(cx + 3, cy + 2 + k);
                    dc.LineTo(cx + 9, cy - 4 + k);
                }
                // The old pen must be back in place before the local one is destroyed.
                dc.SelectObject(old);
            }
            RECT tr{r.left + 16, r.top, r.right - 10, r.bottom};
            dc.DrawText(item->text, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            if (item->popup) {
                int ax = r.right - 8, ay = (r.top + r.bottom) / 2;
                // Four columns, 7, 5, 3 and 1 pixels high, form an arrow pointing right.
                for (int k = 0; k < 4; ++k)
                    dc.FillSolidRect(RECT{ax + k, ay - 3 + k, ax + k + 1, ay + 4 - k}, text);
            }
        }
    }
};

bool Selectable(const CMenu::Item* item)
{
    return item && !(item->flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

// Sent rather than posted, so the owner's changes to the items are made before the popup is
// measured.
void SendInitMenuPopup(CWnd* owner, CMenu* menu, int index)
{
    if (owner && owner->IsWindow())
        owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(index, 0));
}

} // namespace

bool IsMenuTracking()
{
    return g_tracking;
}

// Returns FALSE at once when a menu is already open or this one is empty. With TPM_RETURNCMD the
// result is the chosen id, or 0 after a dismissal. Otherwise the id is posted as WM_COMMAND, and
// the result is TRUE even when nothing was chosen.
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*)
{
    if (g_tracking || m_items.empty())
        return FALSE;
    if (!(flags & TPM_NONOTIFY))
        SendInitMenuPopup(owner, this, 0);
    g_tracking = true;
    auto& ws = CWindowSystem::Get();
    // The open levels, the first popup at index 0 and the innermost last. Keys go to the last one.
    std::vector<std::unique_ptr<CPopupMenuWnd>> popups;
    auto open = [&](CMenu* menu, const RECT& rect) {
        auto popup = std::make_unique<CPopupMenuWnd>();
        popup->Open(menu, rect, owner);
        popups.push_back(std::move(popup));
    };
    open(this, GetPopupRect(*this, x, y, flags));
    CWnd* oldCapture = CWnd::GetCapture();
    popups.back()->SetCapture();

    UINT chosen = 0;
    bool done = false;
    // A release chooses an item only after a press inside a popup, so lifting the stylus from the
    // tap that opened the menu does nothing.
    bool stylusWentDown = false;
    auto popupAt = [&](POINT screen) -> int {
        // Innermost first, because a submenu overlaps the edge of its parent.
        for (int i = int(popups.size()) - 1; i >= 0; --i) {
            RECT r;
            popups[size_t(i)]->GetWindowRect(&r);
            if (PtInRect(r, screen))
                return i;
        }
        return -1;
    };
    auto openSubmenu = [&](size_t level, int index) {
        // Closes whatever is open beyond this level, so choosing another item replaces the old
        // submenu.
        while (popups.size() > level + 1)
            popups.pop_back();
        CMenu* sub = popups[level]->m_menu->GetSubMenu(index);
        if (!sub || sub->m_items.empty())
            return;
        if (!(flags & TPM_NONOTIFY))
            SendInitMenuPopup(owner, sub, index);
        RECT parentRect;
        popups[level]->GetWindowRect(&parentRect);
        RECT item = ItemRectInPopup(*popups[level]->m_menu, parentRect.right - parentRect.left, index);
        // The submenu starts 2 pixels inside the parent's right edge, level with its item;
        // GetPopupRect moves it if it would leave the screen.
        open(sub, GetPopupRect(*sub, parentRect.right - 2, parentRect.top + item.top, 0));
        popups.back()->SetCapture();
    };
    auto choose = [&](size_t level, int index) {
        const Item* item = popups[level]->m_menu->GetItem(index);
        if (!Selectable(item))
            return;   // greyed items and separators are refused
        if (item->popup) {
            openSubmenu(level, index);
            return;
        }
        chosen = item->id;
        done = true;
    };

    while (!done) {
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            // This loop has taken the quit message, so it is posted again for the loop outside.
            PostQuitMessage(int(msg.wParam));
            break;
        }
        // Mouse messages for any window end here and are not dispatched while the menu is open.
        if (msg.message >= WM_MOUSEMOVE && msg.message <= WM_RBUTTONUP) {
            int level = popupAt(msg.pt);
            CPopupMenuWnd* popup = level >= 0 ? popups[size_t(level)].get() : nullptr;
            // The level is found from the screen position, since the window with the capture need
            // not be the popup under the stylus.
            POINT client = msg.pt;
            if (popup)
                popup->ScreenToClient(&client);
            int index = popup ? popup->ItemAt(client) : -1;
            if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
                msg.message == WM_LBUTTONDBLCLK) {
                if (!popup) {
                    done = true;   // a tap outside dismisses the menu
                    break;
                }
                stylusWentDown = true;
                popup->SetHighlight(index);
            } else if (msg.message == WM_MOUSEMOVE) {
                // The highlight follows a drag, not a pointer that merely passes over.
                if (popup && stylusWentDown)
                    popup->SetHighlight(index);
            } else if (msg.message == WM_LBUTTONUP) {
                if (popup && index >= 0 && stylusWentDown)
                    choose(size_t(level), index);
                stylusWentDown = false;
            }
            continue;
        }
        if (msg.message == WM_KEYDOWN) {
            CPopupMenuWnd* popup = popups.back().get();
            int count = popup->m_menu->GetMenuItemCount();
            int h = popup->m_highlight;
            switch (msg.wParam) {
            case VK_UP:
            case VK_DOWN: {
                // Going up adds count - 1, which is one step back modulo count and avoids negative
                // numbers: with five items, 0 goes to (0 + 4) % 5 = 4.
                int step = msg.wParam == VK_DOWN ? 1 : count - 1;
                int next = h;
                // At most count steps, so a menu of nothing but separators ends the search. Greyed
                // items can be highlighted, but choose refuses them.
                for (int k = 0; k < count; ++k) {
                    next = next < 0 ? (step == 1 ? 0 : count - 1) : (next + step) % count;
                    if (!(popup->m_menu->GetItem(next)->flags & MF_SEPARATOR))
                        break;
                }
                popup->SetHighlight(next);
                break;
            }
            case VK_RETURN:
                if (h >= 0)
                    choose(popups.size() - 1, h);
                break;
            case VK_RIGHT:
                if (h >= 0 && popup->m_menu->GetSubMenu(h))
                    choose(popups.size() - 1, h);
                break;
            case VK_LEFT:
                // Left closes a submenu and gives the capture to its parent; the first popup stays
                // open.
                if (popups.size() > 1) {
                    popups.pop_back();
                    popups.back()->SetCapture();
                }
                break;
            case VK_ESCAPE:
                done = true;
                break;
            default:
                break;
            }
            continue;
        }
        // Swallowed, so that typing does not reach the focus window behind the menu.
        if (msg.message == WM_KEYUP || msg.message == WM_CHAR)
            continue;
        // Other messages, such as painting, still reach their windows during tracking.
        FilterAndDispatch(&msg);
    }
    // The popups go first, since the innermost one took the capture. The former holder gets it
    // back only if no other window has it now.
    popups.clear();
    if (ws.capture == nullptr && oldCapture && oldCapture->IsWindow())
        oldCapture->SetCapture();
    g_tracking = false;
    if (flags & TPM_RETURNCMD)
        return BOOL(chosen);
    // Posted, so the command is handled after this loop has ended. Id 0 counts as no choice.
    if (chosen && owner && owner->IsWindow())
        owner->PostMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

// ---- Command bar --------------------------------------------------------------------------------

CCommandBar::CCommandBar() = default;
CCommandBar::~CCommandBar() = default;

bool CCommandBar::Create(CWnd* owner)
{
    RECT r{0, SCREEN_HEIGHT - COMMAND_BAR_HEIGHT, SCREEN_WIDTH, SCREEN_HEIGHT};
    if (!CreateEx(WS_EX_NOACTIVATE, CString(), WS_POPUP | WS_VISIBLE, r, owner, 0))
        return false;
    // A menu set before Create is kept.
    if (!m_menu) {
        m_menu = std::make_unique<CMenu>();
        m_menu->CreateMenu();
    }
    return true;
}

bool CCommandBar::InsertMenuBar(UINT menuId)
{
    // Loaded into a new menu first, so a failed load leaves the present one in place.
    auto menu = std::make_unique<CMenu>();
    if (!menu->LoadMenu(menuId))
        return false;
    m_menu = std::move(menu);
    Invalidate(true);
    return true;
}

void CCommandBar::SetMenu(const CMenu& menu)
{
    // The bar shows a copy, so later changes to the caller's menu need another SetMenu.
    m_menu = std::make_unique<CMenu>(menu);
    Invalidate(true);
}

int CCommandBar::TitleRoom() const
{
    // The full screen width stands in until the window exists. The 4 pixels taken off are the
    // margins, 2 at each side.
    RECT client{0, 0, SCREEN_WIDTH, COMMAND_BAR_HEIGHT};
    if (IsWindow())
        GetClientRect(&client);
    return client.right - client.left - 4;
}

int CCommandBar::TitlesWidth(CFont* font) const
{
    int width = 0;
    for (int i = 0; m_menu && i < m_menu->GetMenuItemCount(); ++i)
        width += font->MeasureWidth(m_menu->GetItem(i)->text);
    return width;
}

// Returns the normal font when the titles fit with 4 pixels of padding each, otherwise a smaller
// one, down to height 8. The smaller font belongs to m_smallFont, which a later call may replace.
CFont* CCommandBar::TitleFont() const
{
    constexpr int MIN_PADDING = 4, MIN_HEIGHT = 8;
    CFont* font = GetFont();
    const int count = m_menu ? m_menu->GetMenuItemCount() : 0;
    const int room = TitleRoom() - MIN_PADDING * count;
    if (TitlesWidth(font) <= room)
        return font;
    LOGFONT lf = font->GetLogFont();
    int height = font->GetTextMetrics().tmHeight;
    if (m_smallFont && m_smallFont->GetTextMetrics().tmHeight < height && TitlesWidth(m_smallFont.get()) <= room) {
        // The smaller font made before still fits; a larger one may too.
        height = m_smallFont->GetTextMetrics().tmHeight + 1;
        lf.lfHeight = height;
        auto larger = std::make_unique<CFont>();
        // The cached font grows by one step per call at most: at height 10 beside a normal 13, a
        // font of 11 is tried and kept only if the titles fit.
        if (height >= font->GetTextMetrics().tmHeight || !larger->CreateFontIndirect(lf) ||
            TitlesWidth(larger.get()) > room)
            return m_smallFont.get();
        m_smallFont = std::move(larger);
        return m_smallFont.get();
    }
    for (int h = height - 1; h >= MIN_HEIGHT; --h) {
        lf.lfHeight = h;
        auto smaller = std::make_unique<CFont>();
        if (!smaller->CreateFontIndirect(lf))
            break;
        // Stored before the test, so the smallest font made is used even when the titles are still
        // too wide.
        m_smallFont = std::move(smaller);
        if (TitlesWidth(m_smallFont.get()) <= room)
            break;
    }
    return m_smallFont ? m_smallFont.get() : font;
}

RECT CCommandBar::GetTitleRect(int index) const
{
    // Each title gets 12 pixels beside its text, less (and a smaller font)
    // when that would push the last titles off the bar: every title stays
    // on the screen.
    CFont* font = TitleFont();
    const int count = m_menu ? m_menu->GetMenuItemCount() : 0;
    const int texts = TitlesWidth(font);
    const int room = TitleRoom();
    // Four titles with 200 pixels of text in a room of 236 would need 248 with full padding, so
    // each gets (236 - 200) / 4 = 9. The padding does not go below 2.
    const int padding = count == 0 || texts + 12 * count <= room ? 12 : std::max(2, (room - texts) / count);
    int x = 2;
    for (int i = 0; i < count; ++i) {
        int w = font->MeasureWidth(m_menu->GetItem(i)->text) + padding;
        if (i == index)
            return RECT{x, 0, x + w, COMMAND_BAR_HEIGHT};
        x += w;
    }
    return RECT{};
}

void CCommandBar::OpenPopup(int index)
{
    if (!m_menu || index < 0 || index >= m_menu->GetMenuItemCount())
        return;
    const CMenu::Item* item = m_menu->GetItem(index);
    CWnd* owner = GetOwner();
    if (item->flags & (MF_GRAYED | MF_DISABLED))
        return;
    // A title without a popup acts as a button and posts its command directly.
    if (!item->popup) {
        if (owner)
            owner->PostMessage(WM_COMMAND, MAKEWPARAM(item->id, 0), 0);
        return;
    }
    // Makes Paint highlight the title while the popup is open. TrackPopupMenu returns only after
    // the menu has closed, and then the mark is cleared.
    m_openIndex = index;
    Invalidate(true);
    RECT title = GetTitleRect(index);
    ClientToScreen(&title);
    // Sent from here because the index of the title is known here; TPM_NONOTIFY below keeps
    // TrackPopupMenu from sending it again with index 0.
    if (owner)
        owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(item->popup.get()), MAKELPARAM(index, 0));
    // The bar lies at the bottom of the screen, so the popup's lower edge is set on the title's
    // top and it opens upwards.
    item->popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_NONOTIFY, title.left, title.top, owner);
    m_openIndex = -1;
    Invalidate(true);
}

LRESULT CCommandBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        for (int i = 0; m_menu && i < m_menu->GetMenuItemCount(); ++i)
            if (PtInRect(GetTitleRect(i), p)) {
                // Does not return until the popup has closed, so the search for a title ends here.
                OpenPopup(i);
                break;
            }
        return 0;
    }
    default:
        return CControl::DefWindowProc(message, wParam, lParam);
    }
}

void CCommandBar::Paint(CDC& dc)
{
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(client, GetSysColor(COLOR_MENU));
    dc.FillSolidRect(RECT{0, 0, client.right, 1}, GetSysColor(COLOR_BTNSHADOW));
    dc.SetBkMode(TRANSPARENT);
    CFont* oldFont = dc.SelectObject(TitleFont());
    for (int i = 0; m_menu && i < m_menu->GetMenuItemCount(); ++i) {
        const CMenu::Item* item = m_menu->GetItem(i);
        RECT r = GetTitleRect(i);
        bool open = i == m_openIndex;
        if (open)
            dc.FillSolidRect(RECT{r.left, 1, r.right, r.bottom}, GetSysColor(COLOR_HIGHLIGHT));
        bool grey = (item->flags & (MF_GRAYED | MF_DISABLED)) != 0;
        dc.SetTextColor(grey ? GetSysColor(COLOR_GRAYTEXT)
                             : GetSysColor(open ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        dc.DrawText(item->text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc.SelectObject(oldFont);
}

// ---- Accelerators -----------------------------------------------------------------------------

static std::map<UINT, std::string>& AcceleratorTexts()
{
    static std::map<UINT, std::string> texts;
    return texts;
}

// Owns the tables, which are only added and never removed, so a handle stays valid while the
// program runs. Holding them by pointer keeps their addresses fixed as the vector grows.
static std::vector<std::unique_ptr<AcceleratorTable>>& AcceleratorTables()
{
    static std::vector<std::unique_ptr<AcceleratorTable>> tables;
    return tables;
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count)
{
    auto table = std::make_unique<AcceleratorTable>();
    // The entries are copied; a negative count gives an empty table.
    table->entries.assign(entries, entries + std::max(0, count));
    AcceleratorTables().push_back(std::move(table));
    return AcceleratorTables().back().get();
}

void RegisterAcceleratorText(UINT id, std::string_view text)
{
    AcceleratorTexts()[id] = std::string(text);
}

// Each line is a key name, optional modifiers and a command id: "S ctrl 101" sends 101 on Ctrl+S.
// An unknown id or a bad line gives null, and each successful call makes a new table.
HACCEL LoadAccelerators(UINT id)
{
    std::string text;
    auto it = AcceleratorTexts().find(id);
    if (it != AcceleratorTexts().end()) {
        text = it->second;
    } else {
        EnsureEmbeddedResources();
        ResourceData data = FindResourceData("ACCEL", int(id));
        if (!data)
            return nullptr;
        text.assign(reinterpret_cast<const char*>(data.data), data.size);
    }
    std::vector<ACCEL> entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        if (words.empty() || words[0][0] == '#')
            continue;
        ACCEL a;
        a.fVirt = FVIRTKEY;
        UINT key = 0;
        if (!ParseKeyName(words[0], &key) || words.size() < 2)
            return nullptr;
        a.key = uint16_t(key);
        // The words between the first and the last are modifiers; an unknown one rejects the whole
        // table.
        for (size_t i = 1; i + 1 < words.size(); ++i) {
            if (words[i] == "shift")
                a.fVirt |= FSHIFT;
            else if (words[i] == "ctrl")
                a.fVirt |= FCONTROL;
            else if (words[i] == "alt")
                a.fVirt |= FALT;
            else
                return nullptr;
        }
        a.cmd = uint16_t(std::strtoul(words.back().c_str(), nullptr, 10));
        entries.push_back(a);
    }
    return CreateAcceleratorTable(entries.data(), int(entries.size()));
}

// True means that the message is used up and should not be dispatched as well.
bool TranslateAccelerator(CWnd* window, HACCEL table, const MSG* msg)
{
    if (!window || !table || !msg)
        return false;
    // With Alt held the key arrives as WM_SYSKEYDOWN, so both kinds count.
    bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool character = msg->message == WM_CHAR;
    if (!keyDown && !character)
        return false;
    uint8_t mods = 0;
    if (GetAsyncKeyState(VK_SHIFT))
        mods |= FSHIFT;
    if (GetAsyncKeyState(VK_CONTROL))
        mods |= FCONTROL;
    if (GetAsyncKeyState(VK_MENU))
        mods |= FALT;
    for (const ACCEL& a : table->entries) {
        bool virt = (a.fVirt & FVIRTKEY) != 0;
        // Virtual key entries match key presses only, and the others match WM_CHAR only.
        if (virt != keyDown || a.key != UINT(msg->wParam))
            continue;
        // The modifiers must match exactly: an entry for Ctrl+S ignores Ctrl+Shift+S. Character
        // entries skip this test, since Shift already shows in the character.
        if (virt && (a.fVirt & (FSHIFT | FCONTROL | FALT)) != mods)
            continue;
        if (CMenu* menu = window->GetMenu()) {
            // The key of a greyed item is consumed without a command. A command that is not in the
            // menu gives UINT(-1) and is still sent.
            UINT state = menu->GetMenuState(a.cmd, MF_BYCOMMAND);
            if (state != UINT(-1) && (state & (MF_GRAYED | MF_DISABLED)))
                return true;
        }
        // The 1 in the high word marks an accelerator, where menu commands carry 0.
        window->SendMessage(WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return true;
    }
    return false;
}
