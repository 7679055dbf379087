/*
 * Draws one line of a facility's information piece by piece, moving the pen position along by each
 * piece's measured width, and returns the total.
 */
#include "windows/facility_info.h"

#include "platform/gdi/dc.h"
#include "simulation/facilities.h"

#include <string_view>

int DrawFacilityInfoLine(CDC& dc, int index, int line, int x, int y)
{
    FacilityInfoLine info = FormatFacilityInfoLine(index, line);
    if (!info.present)
        return 0;
    unsigned align = dc.SetTextAlign(TA_LEFT | TA_TOP);
    // The pieces below are views into info's text, so info must outlive them.
    std::u16string_view text = info.text;
    int cx = x;
    if (info.clubStart < 0) {
        dc.TextOut(cx, y, text);
        cx += dc.GetTextExtent(text).cx;
    } else {
        std::u16string_view before = text.substr(0, info.clubStart);
        std::u16string_view club = text.substr(info.clubStart, info.clubLength);
        std::u16string_view after = text.substr(info.clubStart + info.clubLength);
        dc.TextOut(cx, y, before);
        cx += dc.GetTextExtent(before).cx;
        // The club's name is centred on where it would have started.
        cx += dc.GetTextExtent(club).cx / 2;
        dc.TextOut(cx, y, club);
        // The half-width shift stays in cx, so it counts in the result: widths 40, 60 and 20 put
        // the club at x + 70 and the rest at x + 130, and return 150.
        cx += dc.GetTextExtent(club).cx;
        dc.TextOut(cx, y, after);
        cx += dc.GetTextExtent(after).cx;
    }
    dc.SetTextAlign(align);
    return cx - x;
}
