/*
 * Provides a tool bar that paints, hit-tests and tracks its buttons itself. SetButtonLayout or
 * SetButtons creates the button records, and SetButtonImages takes one strip of pictures side by
 * side and derives the disabled and checked strips from it. A press runs through PressButton,
 * TrackStylus and ReleaseStylus, which share m_pressedButton and the stylus capture; the release
 * toggles checkboxes and sends the command to the owner. Painting and hit testing can be
 * overridden, but both have to place the buttons alike.
 */
#include "shell/toolbar.h"

#include "platform/ui/window_system.h"

#include "platform/gdi/sys_colors.h"
#include "platform/ui/window_dc.h"
#include "simulation/host.h"

#include <algorithm>

// Overwrites every second pixel with the face colour in a checkerboard: columns 1, 3, 5 in even
// rows and 0, 2, 4 in odd ones. The pitch is separate because a bitmap row can be longer than the
// picture is wide.
void MakeDisabledPixels(uint8_t* pixels, int width, int height, int pitch)
{
    for (int y = 0; y < height; ++y)
        for (int x = (y & 1) ? 0 : 1; x < width; x += 2)
            pixels[y * pitch + x] = BUTTON_FACE_INDEX;
}

// Recolours the background for the checked look. The top left pixel of the strip names the
// background for all pictures in it, so a pixel of that index inside a picture changes too.
void MakeCheckedPixels(uint8_t* pixels, int width, int height, int pitch)
{
    // An empty picture has no first pixel to read.
    if (width <= 0 || height <= 0)
        return;
    // Kept in a variable because the loop overwrites this very pixel first.
    const uint8_t key = pixels[0];
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[y * pitch + x] == key)
                pixels[y * pitch + x] = BUTTON_CHECKED_INDEX;
}

// Builds a strip with the same layout as a real one, each picture as wide as its entry and the
// strip as high as the tallest. The result is null if the bitmap cannot be created, which
// SetButtonImages rejects.
std::unique_ptr<OffscreenBitmap> MakePlaceholderStrip(const int32_t (*imageSizes)[2], int count)
{
    int width = 0, height = 1;
    for (int i = 0; i < count; ++i) {
        width += imageSizes[i][0];
        height = std::max(height, int(imageSizes[i][1]));
    }
    auto strip = std::make_unique<OffscreenBitmap>();
    // A width of at least 1 keeps the bitmap valid when there are no buttons or all widths are 0.
    if (!strip->Create(std::max(width, 1), height))
        return nullptr;
    uint8_t* pixels = strip->Lock();
    const int pitch = strip->GetPitch();
    // A key-coloured frame around a solid block, so that the checked and
    // disabled looks show on the placeholders too.
    int x0 = 0;
    for (int i = 0; i < count; ++i) {
        const int w = imageSizes[i][0], h = imageSizes[i][1];
        // The colour index runs from 20 to 159 in steps of 7 and repeats after 20 pictures:
        // picture 3 gets 41, picture 20 gets 20 again.
        const uint8_t fill = uint8_t(20 + (i * 7) % 140);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows below a picture that is lower than the strip fail this test as well and get
                // the face colour, so the whole strip is written.
                const bool inside = y >= 2 && y < h - 2 && x >= 2 && x < w - 2;
                pixels[y * pitch + x0 + x] = inside ? fill : BUTTON_FACE_INDEX;
            }
        x0 += w;
    }
    strip->Unlock();
    return strip;
}

CMyToolBar::CMyToolBar() { ReadSystemColors(); }

CMyToolBar::~CMyToolBar() { FreeButtons(); }

// Deletes the size and position arrays, which each record owns. imageSize is left alone, because
// it points into the table passed to SetButtonLayout; that table has to outlive the buttons.
void CMyToolBar::FreeButtons()
{
    for (ToolButton& b : m_buttons) {
        delete[] b.size;
        delete[] b.position;
        b.size = b.position = nullptr;
    }
    m_buttons.clear();
}

// The colours are cached for painting and read again when the system reports a colour change.
void CMyToolBar::ReadSystemColors()
{
    m_colorFace = GetSysColor(COLOR_BTNFACE);
    m_colorShadow = GetSysColor(COLOR_BTNSHADOW);
    m_colorHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    m_colorText = GetSysColor(COLOR_BTNTEXT);
    m_colorFrame = GetSysColor(COLOR_WINDOWFRAME);
}

bool CMyToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // The bar never makes a system tool bar: everything is painted here.
    return CreateBar(parent, style, id, m_fixedHeight);
}

bool CMyToolBar::LoadButtonImages(int bitmapId)
{
    auto strip = std::make_unique<OffscreenBitmap>();
    if (!strip->LoadResource(bitmapId))
        return false;
    return SetButtonImages(std::move(strip));
}

// Takes over the strip and replaces all three pictures together. They are stored only once
// everything has been made, so a failure leaves the previous pictures in use.
bool CMyToolBar::SetButtonImages(std::unique_ptr<OffscreenBitmap> strip)
{
    if (!strip || !strip->HasPicture())
        return false;
    const int w = strip->GetWidth(), h = strip->GetHeight();
    auto disabled = std::make_unique<OffscreenBitmap>();
    auto checked = std::make_unique<OffscreenBitmap>();
    // Sharing the strip's colour table keeps the copied pixel indices meaning the same colours.
    if (!disabled->CreateWithColors(w, h, strip->GetColorTable()) ||
        !checked->CreateWithColors(w, h, strip->GetColorTable()))
        return false;
    const uint8_t* source = strip->Lock();
    const int pitch = strip->GetPitch();
    disabled->CopyPixelsIn(pitch, h, source);
    checked->CopyPixelsIn(pitch, h, source);
    strip->Unlock();
    // The copies are altered only after the strip's pixels are in them, each with its own pitch.
    MakeDisabledPixels(disabled->Lock(), w, h, disabled->GetPitch());
    disabled->Unlock();
    MakeCheckedPixels(checked->Lock(), w, h, checked->GetPitch());
    checked->Unlock();
    m_imageNormal = std::move(strip);
    m_imageDisabled = std::move(disabled);
    m_imageChecked = std::move(checked);
    return true;
}

// Sets the size, position and picture size of the buttons. The first call fixes how many there
// are; later calls update at most that many and reuse the arrays.
bool CMyToolBar::SetButtonLayout(const int32_t (*imageSizes)[2], const RECT* rects, int count)
{
    if (m_buttons.empty())
        m_buttons.resize(size_t(count));
    const int n = std::min(count, GetButtonCount());
    for (int i = 0; i < n; ++i) {
        ToolButton& b = m_buttons[size_t(i)];
        b.imageSize = imageSizes[i];
        if (!b.size)
            b.size = new int32_t[2];
        if (!b.position)
            b.position = new int32_t[2];
        b.size[0] = rects[i].right - rects[i].left;
        b.size[1] = rects[i].bottom - rects[i].top;
        b.position[0] = rects[i].left;
        b.position[1] = rects[i].top;
        // The maxima only grow, even if a later layout is smaller. HitTest uses the height for its
        // row.
        m_maxButtonWidth = std::max(m_maxButtonWidth, b.size[0]);
        m_maxButtonHeight = std::max(m_maxButtonHeight, b.size[1]);
    }
    if (IsWindow())
        Invalidate(true);
    return true;
}

// With a non-null ids it clears the flags and numbers the pictures in order, so flags have to be
// set after this call. With null it only makes sure the records exist.
bool CMyToolBar::SetButtons(const UINT* ids, int count)
{
    if (m_buttons.empty())
        m_buttons.resize(size_t(count));
    if (ids)
        for (int i = 0; i < std::min(count, GetButtonCount()); ++i) {
            m_buttons[size_t(i)].image = i;
            m_buttons[size_t(i)].flags = 0;
        }
    return true;
}

// The first match wins if two buttons carry the same id.
int CMyToolBar::CommandToIndex(int32_t id) const
{
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_buttons[size_t(i)].id == id)
            return i;
    return -1;
}

ToolButton* CMyToolBar::GetButton(int index)
{
    return index >= 0 && index < GetButtonCount() ? &m_buttons[size_t(index)] : nullptr;
}

const ToolButton* CMyToolBar::GetButton(int index) const
{
    return index >= 0 && index < GetButtonCount() ? &m_buttons[size_t(index)] : nullptr;
}

int32_t CMyToolBar::GetItemID(int index) const
{
    const ToolButton* b = GetButton(index);
    return b ? b->id : 0;
}

int32_t CMyToolBar::GetButtonState(int index) const
{
    const ToolButton* b = GetButton(index);
    return b ? b->flags : 0;
}

// Replaces the whole flag word, so a caller that wants to keep the checkbox or another flag has to
// read the state and combine it first. An unknown index is ignored, and only a real change causes
// a repaint.
void CMyToolBar::SetButtonState(int index, int32_t flags)
{
    ToolButton* b = GetButton(index);
    if (!b)
        return;
    const bool changed = b->flags != flags;
    b->flags = flags;
    if (changed)
        InvalidateButton(index);
}

// The pictures stand side by side in button order, so the start is the sum of the widths before
// it: after widths 20, 20 and 16, picture 3 starts at 56. Buttons without a picture size add
// nothing.
int CMyToolBar::PictureX(int index) const
{
    int x = 0;
    for (int i = 0; i < index && i < GetButtonCount(); ++i)
        if (m_buttons[size_t(i)].imageSize)
            x += m_buttons[size_t(i)].imageSize[0];
    return x;
}

// Gives the rectangle in window coordinates, counted from the inside of the border, or an empty
// one for a button that is unknown or has no layout yet.
RECT CMyToolBar::GetItemRect(int index) const
{
    const ToolButton* b = GetButton(index);
    if (!b || !b->size)
        return RECT{};
    RECT inside{};
    // Starting from an empty rectangle, only the left and top are of use: they hold the border
    // offsets.
    CalcInsideRect(inside, TRUE);
    RECT r;
    r.left = inside.left + b->position[0] - 1;
    r.top = inside.top + b->position[1];
    r.right = r.left + b->size[0];
    r.bottom = r.top + b->size[1];
    return r;
}

RECT CMyToolBar::ButtonRectAt(int index, int left, int top) const
{
    const ToolButton* b = GetButton(index);
    if (!b || !b->size)
        return RECT{};
    const int x = left + b->position[0], y = top + b->position[1];
    return RECT{x, y, x + b->size[0], y + b->size[1]};
}

// Looks for a button on one page. Both a miss and a point beyond the border return -1, and outside
// tells the two apart. Where buttons overlap, the lower index wins.
int CMyToolBar::PagedButtonAt(int x, int y, int page, bool* outside)
{
    // Without a window the bar is taken to be as wide as the screen, so the test works before
    // creation too.
    RECT client{0, 0, SCREEN_WIDTH, m_fixedHeight};
    if (IsWindow())
        GetClientRect(&client);
    RECT inside = client;
    CalcInsideRect(inside, TRUE);
    *outside = x < inside.left || x >= inside.right || y < inside.top || y >= inside.bottom;
    if (*outside)
        return -1;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const ToolButton& b = m_buttons[size_t(i)];
        if (b.page != page || (b.flags & BUTTON_SEPARATOR))
            continue;
        // The overridable rectangle is used, so a derived bar with its own placement is tested
        // where it draws.
        const RECT r = GetItemRect(i);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return i;
    }
    return -1;
}

void CMyToolBar::InvalidateButton(int index)
{
    if (!IsWindow())
        return;
    RECT r = GetItemRect(index);
    InvalidateRect(&r, false);
}

// Repeats the walk of PaintBar, and the two have to stay in step. Buttons 24 wide start 0, 23 and
// 46 pixels in; the shared pixel at 23 belongs to the first one, which is tested first.
int CMyToolBar::HitTest(int x, int y)
{
    // One row from the inside left edge, each button overlapping the
    // previous by a pixel.
    RECT inside{};
    CalcInsideRect(inside, TRUE);
    if (y < inside.top || y >= inside.top + m_maxButtonHeight)
        return -1;
    int left = inside.left;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const ToolButton& b = m_buttons[size_t(i)];
        // For a separator, image holds the width of the gap instead of a picture number.
        const int w = (b.flags & BUTTON_SEPARATOR) ? b.image : (b.size ? b.size[0] : 0);
        if (!(b.flags & BUTTON_SEPARATOR) && x >= left && x < left + w)
            return i;
        left += w - 1;
    }
    return -1;
}

void CMyToolBar::PaintBar(CDC& dc)
{
    RECT inside{};
    CalcInsideRect(inside, TRUE);
    int x = inside.left;
    int pictureX = 0;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const ToolButton& b = m_buttons[size_t(i)];
        if (b.flags & BUTTON_SEPARATOR) {
            // The same step as in HitTest. pictureX stays as it is, since a separator takes no
            // room in the strip here.
            x += b.image - 1;
            continue;
        }
        DrawButton(dc, x, inside.top, i, b.flags, pictureX);
        pictureX += b.imageSize ? b.imageSize[0] : 0;
        x += (b.size ? b.size[0] : 0) - 1;
    }
}

// Draws the face, then the edges, then the picture over them. pictureX is where the button's
// picture starts in the strip.
void CMyToolBar::DrawButton(CDC& dc, int x, int y, int index, int32_t flags, int pictureX)
{
    const ToolButton* b = GetButton(index);
    if (!b || !b->size)
        return;
    const int w = b->size[0], h = b->size[1];
    const int pw = b->imageSize ? b->imageSize[0] : 0;
    const int ph = b->imageSize ? b->imageSize[1] : 0;
    const RGBQUAD* colors = m_imageNormal ? m_imageNormal->GetColorTable() : nullptr;
    // The face comes from the strip's own colour table so that it matches the background pixels
    // around the picture. Without a strip the system face colour is used.
    auto paletteColor = [&](uint8_t i) {
        return colors ? RGB(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue) : m_colorFace;
    };
    auto fill = [&](int fx, int fy, int fw, int fh, COLORREF c) {
        // Very small buttons would give empty or negative sizes, which are skipped.
        if (fw > 0 && fh > 0)
            dc.FillSolidRect(RECT{fx, fy, fx + fw, fy + fh}, c);
    };
    const bool checked = flags & BUTTON_CHECKED;
    fill(x + 1, y + 1, w - 2, h - 2, paletteColor(checked ? BUTTON_CHECKED_INDEX : BUTTON_FACE_INDEX));
    // Centres the picture inside the frame: a width of 24 and a picture of 16 give (24 - 2 - 16 -
    // 1) >> 1 = 2, so it starts at x + 3.
    int ox = (w - 2 - pw - 1) >> 1;
    int oy = (h - 2 - ph) >> 1;
    // A checked or pressed button looks sunk: the shadow lies at the top and left, and the picture
    // moves a pixel right and down. Otherwise the light is at the top and left, with a double
    // shadow opposite.
    if (flags & (BUTTON_CHECKED | BUTTON_PRESSED)) {
        fill(x + 1, y + 1, w - 2, 1, m_colorShadow);
        fill(x + 1, y + 1, 1, h - 2, m_colorShadow);
        ++ox;
        ++oy;
    } else {
        fill(x + 1, y + 1, 1, h - 3, m_colorHighlight);
        fill(x + 1, y + 1, w - 3, 1, m_colorHighlight);
        fill(x + w - 2, y + 1, 1, h - 2, m_colorShadow);
        fill(x + 1, y + h - 2, w - 2, 1, m_colorShadow);
        fill(x + w - 3, y + 2, 1, h - 4, m_colorShadow);
        fill(x + 2, y + h - 3, w - 4, 1, m_colorShadow);
    }
    // Disabled takes precedence over checked for the picture, which then has a fixed place and
    // ignores the centring.
    if (flags & BUTTON_DISABLED) {
        if (m_imageDisabled)
            m_imageDisabled->Draw(dc, x + 2, y + 2, pw, ph, pictureX, 0);
    } else {
        // A button that is pressed but not checked keeps the normal picture.
        OffscreenBitmap* picture = checked ? m_imageChecked.get() : m_imageNormal.get();
        if (picture)
            picture->Draw(dc, x + 1 + ox, y + 1 + oy, pw, ph, pictureX, 0);
    }
}

// Starts a press. A disabled or unknown button leaves m_pressedButton at -1, so the later moves
// and the release do nothing.
void CMyToolBar::PressButton(int index)
{
    m_pressedButton = index;
    ToolButton* b = GetButton(index);
    if (!b || (b->flags & BUTTON_DISABLED)) {
        m_pressedButton = -1;
        return;
    }
    // The capture brings moves and the lift here even when the stylus has left the bar.
    if (IsWindow())
        SetCapture();
    b->flags |= BUTTON_PRESSED;
    InvalidateButton(index);
    if (IsWindow())
        UpdateWindow();
    m_lastPressedButton = index;
    ShowButtonMessage(index);
}

void CMyToolBar::TrackStylus(POINT point)
{
    if (m_pressedButton < 0)
        return;
    // Without the capture the lift may go elsewhere, so the press is given up.
    if (!HasCapture()) {
        m_pressedButton = -1;
        Host().UpdateMessageBar();
        return;
    }
    const RECT r = GetItemRect(m_pressedButton);
    // Only the pressed look follows the stylus. m_pressedButton stays, so sliding back onto the
    // button presses it again.
    const bool over = point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
    int32_t flags = GetButtonState(m_pressedButton);
    flags = over ? (flags | BUTTON_PRESSED) : (flags & ~BUTTON_PRESSED);
    SetButtonState(m_pressedButton, flags);
    UpdateWindow();
}

// Ends a press. A cancelled one toggles no check and sends no command.
void CMyToolBar::ReleaseStylus(bool cancel)
{
    if (m_pressedButton < 0)
        return;
    const int index = m_pressedButton;
    int32_t flags = GetButtonState(index) & ~BUTTON_PRESSED;
    // A checkbox toggles only while the bar still holds the capture, so a press that lost it
    // leaves the check as it was.
    if (HasCapture()) {
        ReleaseCapture();
        if (!cancel && (flags & BUTTON_CHECKBOX))
            flags ^= BUTTON_CHECKED;
    }
    SetButtonState(index, flags);
    // Cleared before the command is sent, so that a handler calling back into the bar finds no
    // press in progress.
    m_pressedButton = -1;
    if (IsWindow())
        UpdateWindow();
    Host().UpdateMessageBar();
    // The command comes last because SendMessage runs the handler before returning. An id of 0
    // means that the button has none.
    const int32_t id = GetItemID(index);
    if (!cancel && id != 0 && GetOwner())
        GetOwner()->SendMessage(WM_COMMAND, WPARAM(id), 0);
}

void CMyToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    // Calls CControlBar directly and passes over the CToolBar version, as there is no system tool
    // bar behind this class.
    CControlBar::OnUpdateCmdUI(target, disableIfNoHandler);
}

BEGIN_MESSAGE_MAP(CMyToolBar, CToolBar)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_SYSKEYDOWN()
    ON_WM_SYSKEYUP()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

void CMyToolBar::OnPaint()
{
    CPaintDC dc(this);
    PaintBar(dc);
}

void CMyToolBar::OnMouseMove(UINT, POINT point) { TrackStylus(point); }
void CMyToolBar::OnLButtonUp(UINT, POINT) { ReleaseStylus(false); }
// Something else is taking over the input, so the press ends without effect.
void CMyToolBar::OnCancelMode() { ReleaseStylus(true); }
void CMyToolBar::OnSysColorChange() { ReadSystemColors(); }

// Sends the message being handled on to the frame with its original parameters, which is why the
// key handlers ignore their arguments. The test against this keeps a bar that is its own top level
// window from sending to itself without end.
void CMyToolBar::ForwardToFrame()
{
    const MSG* msg = GetCurrentMessage();
    CWnd* frame = GetTopLevelParent();
    if (msg && frame && frame != this)
        frame->SendMessage(msg->message, msg->wParam, msg->lParam);
}

void CMyToolBar::OnKeyDown(UINT, UINT, UINT) { ForwardToFrame(); }
void CMyToolBar::OnKeyUp(UINT, UINT, UINT) { ForwardToFrame(); }
void CMyToolBar::OnChar(UINT, UINT, UINT) { ForwardToFrame(); }
void CMyToolBar::OnSysKeyDown(UINT, UINT, UINT) { ForwardToFrame(); }
void CMyToolBar::OnSysKeyUp(UINT, UINT, UINT) { ForwardToFrame(); }
// Asks for the arrow keys, which dialog handling would otherwise use to move the focus, so that
// they reach the frame too.
UINT CMyToolBar::OnGetDlgCode() { return DLGC_WANTARROWS; }
