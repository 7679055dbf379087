/*
 * Reads the stream pair by pair with a byte cursor, a row number and a pixel column. A row start
 * closes the row before it through closeRow and fixes where the new one must end. The end pair
 * closes the last row, so success is reported only there.
 */
#include "graphics/sprite_stream.h"

std::string CheckSpriteStream(const uint8_t* s, int32_t length, int width, int height)
{
    int32_t at = 0;
    int rows = 0;
    int32_t rowEnd = -1; // where the current row's bytes end
    int column = 0;
    auto closeRow = [&](int32_t where) -> std::string {
        if (rowEnd >= 0 && where != rowEnd)
            return "row " + std::to_string(rows - 1) + " length does not match its bytes";
        return {};
    };
    for (;;) {
        // Both bytes of a pair must lie inside length before either is read, which also catches an
        // empty stream.
        if (at + 2 > length)
            return "stream runs past its end";
        const uint8_t count = s[at], op = s[at + 1];
        if (op == SPRITE_OP_ROW) {
            if (std::string e = closeRow(at); !e.empty())
                return e;
            if (++rows > height)
                return "more rows than the height";
            at += 2;
            // The count excludes the row's own pair: {6, 1} at 0 gives rowEnd 8, filled by a copy
            // pair (2), 3 pixels and 1 padding byte.
            rowEnd = at + count;
            column = 0;
            continue;
        }
        if (op == SPRITE_OP_NOP) {
            at += 2;
            continue;
        }
        if (op == SPRITE_OP_SKIP || op == SPRITE_OP_COPY) {
            if (rowEnd < 0)
                return "pixels before the first row";
            column += count;
            if (column > width)
                return "row " + std::to_string(rows - 1) + " wider than the width";
            at += 2;
            if (op == SPRITE_OP_COPY)
                at += count + (count & 1);
            if (at > length)
                return "pixels run past the stream's end";
            continue;
        }
        // The end pair (or any other op, which also ends the sprite).
        if (op != SPRITE_OP_END)
            return "unknown op " + std::to_string(op);
        if (std::string e = closeRow(at); !e.empty())
            return e;
        if (rows != height)
            return "rows " + std::to_string(rows) + " differ from the height " + std::to_string(height);
        return {};
    }
}
