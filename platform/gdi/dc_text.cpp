// Text output and measurement.
#include "platform/gdi/dc.h"

#include "platform/gdi/dc_raster.h"

#include <algorithm>

namespace {

// A line of DrawText: its characters and the position of the underlined
// shortcut character (-1 for none).
struct TextLine {
    std::u16string text;
    // Indexes text after the shortcut marks are gone, not the caller's string: "Save &As" gives
    // the text "Save As" and underline 5, the A.
    int underline = -1;
};

// Takes one UTF-16 unit at a time, as CFont::MeasureWidth does, so that wrapping, measuring and
// drawing add up to the same widths. A font that yields no glyph counts as 0 pixels.
int Advance(const CFont& font, char16_t c)
{
    const GlyphBitmap* g = font.GetGlyph(c);
    return g ? g->advance : 0;
}

}  // namespace

// Measures the text as a single line: line breaks, tabs and shortcut marks get no special
// treatment here, unlike in DrawText. The height is that of the font, so it does not depend on the
// text and is the same for an empty one.
SIZE CDC::GetTextExtent(std::u16string_view text) const
{
    const CFont* font = EffectiveFont();
    return SIZE{font->MeasureWidth(text), font->GetTextMetrics().tmHeight};
}

TEXTMETRIC CDC::GetTextMetrics() const { return EffectiveFont()->GetTextMetrics(); }

// Works in logical coordinates up to the alignment step and adds m_origin only before drawing.
// When dx is given it must hold one advance per character of text; it then replaces the font's own
// advances in both the width and the pen movement.
bool CDC::ExtTextOut(int x, int y, unsigned options, const RECT* rect, std::u16string_view text, const int* dx)
{
    CRaster full(*this);
    if (full && (options & ETO_OPAQUE) && rect) {
        // This fill comes before the font check, so the rectangle is painted even when the font is
        // unusable and the call returns false. It goes through the unclipped raster and covers the
        // whole rectangle, not just the text cells.
        RECT r = *rect;
        OffsetRect(&r, m_origin.x, m_origin.y);
        full.Fill(r, ResolveColor(m_bkColor));
    }
    const CFont* font = EffectiveFont();
    if (!font->IsValid()) {
        return false;
    }
    RECT bounds = full.Bounds();
    // The caller's rectangle is logical while the bounds are in surface coordinates, so the
    // rectangle is shifted by the origin before the two are intersected.
    if ((options & ETO_CLIPPED) && rect) {
        RECT r = *rect;
        OffsetRect(&r, m_origin.x, m_origin.y);
        IntersectRect(&bounds, bounds, r);
    }
    // Without a picture or with nothing left to draw on, the position still
    // moves as if the text had been drawn.
    CRaster raster(m_surface, bounds);

    TEXTMETRIC tm = font->GetTextMetrics();
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        width += dx ? dx[i] : Advance(*font, text[i]);
    }
    bool updateCp = (m_textAlign & TA_UPDATECP) != 0;
    // With TA_UPDATECP the arguments x and y are ignored and the text starts at the current
    // position.
    if (updateCp) {
        x = m_position.x;
        y = m_position.y;
    }
    // The masks 6 and 24 cut out the horizontal and vertical alignment fields, which must be
    // compared whole because TA_CENTER contains the bit of TA_RIGHT and TA_BASELINE that of
    // TA_BOTTOM. With x 100 and width 31, centred text starts at 85 and right-aligned text at 69.
    unsigned horizontal = m_textAlign & 6u;
    int left = horizontal == TA_CENTER ? x - width / 2 : horizontal == TA_RIGHT ? x - width : x;
    unsigned vertical = m_textAlign & 24u;
    int top = vertical == TA_BASELINE ? y - tm.tmAscent : vertical == TA_BOTTOM ? y - tm.tmHeight : y;
    // Right-aligned text moves the position left by its width, left-aligned text moves it right,
    // and centred text leaves it alone. The vertical position stays as it was.
    if (updateCp) {
        if (horizontal == TA_RIGHT) {
            m_position.x = x - width;
        } else if (horizontal != TA_CENTER) {
            m_position.x = x + width;
        }
    }
    // Text that is clipped away entirely still counts as success; only a context without a surface
    // reports failure.
    if (!full || !raster) {
        return m_surface != nullptr;
    }
    left += m_origin.x;
    top += m_origin.y;
    // This background covers just the text's own cell, advance width by font height, and is
    // separate from the ETO_OPAQUE rectangle. It has to precede the glyphs or it would cover them.
    if (m_bkMode == OPAQUE) {
        raster.Fill(RECT{left, top, left + width, top + tm.tmHeight}, ResolveColor(m_bkColor));
    }
    uint32_t ink = ResolveColor(m_textColor);
    int baseline = top + tm.tmAscent;
    int pen = left;
    for (size_t i = 0; i < text.size(); ++i) {
        const GlyphBitmap* g = font->GetGlyph(text[i]);
        if (g) {
            for (int gy = 0; gy < g->rows; ++gy) {
                const uint8_t* row = g->mask.data() + size_t(gy) * size_t(g->width);
                for (int gx = 0; gx < g->width; ++gx) {
                    if (row[gx]) {
                        // The glyph's top counts upwards from the baseline while y grows
                        // downwards, hence the subtraction: with the baseline at 20 and top 9, the
                        // first row lands on y 11.
                        raster.Plot(pen + g->left + gx, baseline - g->top + gy, ink);
                    }
                }
            }
        }
        pen += dx ? dx[i] : (g ? g->advance : 0);
    }
    if (font->GetLogFont().lfUnderline) {
        raster.Fill(RECT{left, baseline + 1, left + width, baseline + 2}, ink);
    }
    return true;
}

// Runs in stages: parse the text into lines, wrap them if asked, then either store the measured
// size in rect or draw each line through ExtTextOut. The result is the height of all lines
// together, even where the rectangle cuts some of them off.
int CDC::DrawText(std::u16string_view text, RECT* rect, unsigned format)
{
    if (!rect) {
        return 0;
    }
    const CFont* font = EffectiveFont();
    TEXTMETRIC tm = font->GetTextMetrics();
    int limit = rect->right - rect->left;

    // Split into lines, taking out the shortcut marks.
    std::vector<TextLine> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            // A CR LF pair is one break. In single-line mode the break characters are dropped with
            // nothing in their place.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            if (!(format & DT_SINGLELINE)) {
                lines.emplace_back();
            }
            continue;
        }
        if (c == u'&' && !(format & DT_NOPREFIX)) {
            // A doubled mark falls through and adds one literal ampersand, a mark at the very end
            // of the text vanishes, and when a line has several marks the last one wins.
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                ++i;
            } else {
                if (i + 1 < text.size()) {
                    lines.back().underline = int(lines.back().text.size());
                }
                continue;
            }
        }
        if (c == u'\t' && (format & DT_EXPANDTABS)) {
            // Tab stops count characters, not pixels. At least one blank is added, so a line of 3
            // characters grows to 8 and one of 8 grows to 16.
            do {
                lines.back().text.push_back(u' ');
            } while (lines.back().text.size() % 8 != 0);
            continue;
        }
        lines.back().text.push_back(c);
    }

    // Word wrapping: break after the last blank that still fits, or inside a
    // word that is wider than the rectangle.
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        std::vector<TextLine> wrapped;
        for (TextLine& line : lines) {
            std::u16string rest = line.text;
            int underline = line.underline;
            // The loop body runs once even for an empty line, which keeps blank lines in the
            // output.
            do {
                size_t fit = 0, lastBlank = std::u16string::npos;
                int width = 0;
                while (fit < rest.size()) {
                    int w = Advance(*font, rest[fit]);
                    // The test on fit lets the first character through whatever its width, so each
                    // pass consumes something and the loop ends even for a rectangle of width 0.
                    if (width + w > limit && fit > 0) {
                        // A blank past the edge is itself the break.
                        if (rest[fit] == u' ') {
                            lastBlank = fit;
                        }
                        break;
                    }
                    if (rest[fit] == u' ') {
                        lastBlank = fit;
                    }
                    width += w;
                    ++fit;
                }
                size_t cut = fit, next = fit;
                // With 8-pixel characters and a limit of 44, "hello world" stops at the blank with
                // fit 5: the piece is "hello", next is 6, and the blank shows on neither line.
                // Without any blank, cut and next both stay at fit and the word is split there.
                if (fit < rest.size()) {
                    if (lastBlank != std::u16string::npos) {
                        cut = lastBlank;
                        next = lastBlank + 1;
                    }
                }
                TextLine piece{rest.substr(0, cut), (underline >= 0 && size_t(underline) < cut) ? underline : -1};
                wrapped.push_back(piece);
                // Moves the shortcut position along with the text that is left: 6 in "hello world"
                // becomes 0 in "world".
                underline = underline >= int(next) ? underline - int(next) : -1;
                rest.erase(0, next);
            } while (!rest.empty());
        }
        lines = std::move(wrapped);
    }

    int lineHeight = tm.tmHeight;
    int total = lineHeight * int(lines.size());
    // Only measures: the left and top edges stay, the right and bottom edges are moved to fit, and
    // nothing is drawn.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines) {
            widest = std::max(widest, font->MeasureWidth(line.text));
        }
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }

    int top = rect->top;
    // Vertical placement applies to single-line text only. A line of 16 in a rectangle from 10 to
    // 40 is centred at 10 + (30 - 16) / 2 = 17.
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM) {
            top = rect->bottom - lineHeight;
        } else if (format & DT_VCENTER) {
            top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        }
    }
    // Besides fixing the alignment, this clears TA_UPDATECP; otherwise ExtTextOut would ignore the
    // coordinates computed here and move the current position. The caller's alignment is put back
    // after the loop.
    unsigned savedAlign = SetTextAlign(TA_LEFT | TA_TOP);
    unsigned options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    for (const TextLine& line : lines) {
        int width = font->MeasureWidth(line.text);
        int left = (format & DT_CENTER) ? rect->left + (limit - width) / 2
                   : (format & DT_RIGHT) ? rect->right - width
                                          : rect->left;
        ExtTextOut(left, top, options, rect, line.text);
        if (line.underline >= 0) {
            // The mark starts after the advances of the characters before it and is as wide as the
            // shortcut character. It is filled directly, so the clipping that ExtTextOut did for
            // the text is repeated here.
            int ux = left + font->MeasureWidth(std::u16string_view(line.text).substr(0, size_t(line.underline)));
            int uw = Advance(*font, line.text[size_t(line.underline)]);
            CRaster raster(*this);
            RECT bounds = raster.Bounds();
            if (options & ETO_CLIPPED) {
                RECT r = *rect;
                OffsetRect(&r, m_origin.x, m_origin.y);
                IntersectRect(&bounds, bounds, r);
            }
            CRaster clipped(m_surface, bounds);
            if (clipped) {
                int uy = top + tm.tmAscent + 1;
                clipped.Fill(RECT{ux + m_origin.x, uy + m_origin.y, ux + uw + m_origin.x, uy + 1 + m_origin.y},
                             ResolveColor(m_textColor));
            }
        }
        top += lineHeight;
    }
    SetTextAlign(savedAlign);
    return total;
}
