#pragma once
// The neighbours window ("TovNation"): the city in the middle of a small
// picture with its four neighbouring cities around it, each a town picture
// that grows with its population, labelled with its name and population,
// and the nation's population under them. The neighbours stand by the side
// of the map they lie on, turned with the view's rotation.

#include "graphics/offscreen_bitmap.h"
#include "platform/gdi/font.h"
#include "windows/game_dialog.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

constexpr int NEIGHBOURS_PICTURE_WIDTH = 204;
constexpr int NEIGHBOURS_PICTURE_HEIGHT = 160;
constexpr int TOWN_PICTURE_WIDTH = 128;
constexpr int TOWN_PICTURE_HEIGHT = 64;
constexpr uint8_t NEIGHBOURS_GROUND_COLOR = 122; // the country between the towns: a darker green

// The town picture (row of the sheet) for a population.
int TownPicture(int32_t population, bool isCity);
// The population the city's label shows: residents, arcologies' residents
// and a bonus for more than 140 arcologies.
int32_t CityLabelPopulation();

// Where a town stands: its picture's top-left corner in the 204 x 160
// picture and its label's centre as a share of the window's client area
// (x / 204, y / 160). Town 0 is the city, 1-4 the neighbours 0-3.
struct TownPlace {
    int neighbour; // -1 the city
    POINT picture;
    POINT label;   // in picture units
};
std::array<TownPlace, 5> TownPlaces(int rotation);

class CNeighborsDialog : public CGameDialog {
public:
    explicit CNeighborsDialog(CWnd* parent);
    BOOL OnInitDialog() override;
    void OnDestroyDialog() override;

    std::unique_ptr<OffscreenBitmap> m_picture;
    std::unique_ptr<OffscreenBitmap> m_townSheet;
    CFont m_labelFont;
    int32_t m_labelFontHeight = 0;

    // Fills the picture with the towns for the current populations.
    void ComposePicture();

    DECLARE_MESSAGE_MAP()
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);

private:
    void DrawOutlinedLabel(CDC& dc, int x, int y, const std::u16string& name, int32_t value);
    void FreePictures();
};
