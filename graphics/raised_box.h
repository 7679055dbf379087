#pragma once
// The small grey boxes with a raised three-dimensional frame that hold sign
// and neighbour names in the city view, and their posts.

#include "platform/gdi/dc.h"

// Fills the rectangle with the colour and frames it: light grey along the
// top and left, dark grey along the bottom and right, mid grey where they
// meet. The context's pen is selected back afterwards.
void DrawRaisedBox(CDC& dc, const RECT& rect, COLORREF fill);
