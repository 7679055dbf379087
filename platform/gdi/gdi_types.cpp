/*
 * Combines two rectangles edge by edge, taking the larger or smaller coordinate of each pair.
 */
#include "platform/gdi/gdi_types.h"

#include <algorithm>

bool IntersectRect(RECT* out, const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // Rectangles that only touch do not meet: a right of 10 against a left of 10 leaves zero
    // width.
    if (IsRectEmpty(r)) {
        *out = RECT{};
        return false;
    }
    *out = r;
    return true;
}

bool UnionRect(RECT* out, const RECT& a, const RECT& b)
{
    if (IsRectEmpty(a)) {
        *out = IsRectEmpty(b) ? RECT{} : b;
    } else if (IsRectEmpty(b)) {
        *out = a;
    } else {
        *out = RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
    }
    // False only when both inputs were empty.
    return !IsRectEmpty(*out);
}
