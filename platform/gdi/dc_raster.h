/*
 * Clips drawing to one rectangle and changes pixels directly in the picture's memory. A CRaster
 * takes its picture and bounds once, when built, so later changes to the context's clip don't
 * reach it. Callers test it with operator bool before drawing, since the writing methods use the
 * picture unchecked. Single pixels are tested against the bounds one by one, rectangles are cut to
 * them once.
 */
#pragma once
// Writes raw pixel values (indexes or RGB565 values) into a device context's
// picture, in picture coordinates, kept inside the context's clip.

#include "platform/gdi/dc.h"

#include <cstring>

class CRaster {
public:
    explicit CRaster(const CDC& dc) : m_picture(dc.GetSurface()), m_bounds(dc.DeviceBounds()) {}
    // The bounds must lie inside the picture, as Fill checks against nothing else.
    CRaster(CBitmap* picture, const RECT& bounds) : m_picture(picture), m_bounds(bounds) {}

    explicit operator bool() const { return m_picture && m_picture->IsValid() && !IsRectEmpty(m_bounds); }
    // Picture rows a shape may touch.
    int FirstRow() const { return m_bounds.top; }
    int EndRow() const { return m_bounds.bottom; }
    const RECT& Bounds() const { return m_bounds; }
    CBitmap* Picture() const { return m_picture; }
    bool Wide() const { return m_picture->GetBitsPerPixel() == 16; }
    // Every bit of a pixel value set.
    uint32_t AllBits() const { return Wide() ? 0xFFFFu : 0xFFu; }

    void Plot(int x, int y, uint32_t value)
    {
        if (x >= m_bounds.left && x < m_bounds.right && y >= m_bounds.top && y < m_bounds.bottom) {
            m_picture->SetPixelValue(x, y, value);
        }
    }
    // Applying the same bits twice restores the pixel.
    void XorPixel(int x, int y, uint32_t bits)
    {
        if (x >= m_bounds.left && x < m_bounds.right && y >= m_bounds.top && y < m_bounds.bottom) {
            m_picture->SetPixelValue(x, y, m_picture->GetPixelValue(x, y) ^ bits);
        }
    }
    void Fill(const RECT& r, uint32_t value)
    {
        RECT c;
        if (!IntersectRect(&c, r, m_bounds)) {
            return;
        }
        for (int y = c.top; y < c.bottom; ++y) {
            uint8_t* row = m_picture->Row(y);
            if (!Wide()) {
                std::memset(row + c.left, int(value & 0xFF), size_t(c.right - c.left));
            } else {
                uint16_t v = uint16_t(value);
                for (int x = c.left; x < c.right; ++x) {
                    // Offsets count bytes, so pixel 3 fills bytes 6 and 7.
                    std::memcpy(row + 2 * x, &v, 2);
                }
            }
        }
    }
    void Xor(const RECT& r, uint32_t bits)
    {
        RECT c;
        if (!IntersectRect(&c, r, m_bounds)) {
            return;
        }
        for (int y = c.top; y < c.bottom; ++y) {
            for (int x = c.left; x < c.right; ++x) {
                m_picture->SetPixelValue(x, y, m_picture->GetPixelValue(x, y) ^ bits);
            }
        }
    }

private:
    // Not owned; the picture must outlive this object.
    CBitmap* m_picture;
    RECT m_bounds;
};
