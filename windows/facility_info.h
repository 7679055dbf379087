#pragma once
// Drawing a facility record's information lines.

class CDC;

// Draws info line `line` (0-4) of facility record `index` with the selected
// font and colours, its top-left corner at (x, y); a stadium's club name is
// moved right by half its own width. Returns the width drawn (0 when the
// class has no such line).
int DrawFacilityInfoLine(CDC& dc, int index, int line, int x, int y);
