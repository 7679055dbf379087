#pragma once
// The narrow code page's characters for bytes 0x80-0x9F (bytes 0x00-0x7F
// and 0xA0-0xFF are the characters of the same value).

extern const char16_t g_narrowHighControls[32];
