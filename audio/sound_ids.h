#pragma once
// The game's sound ids and their resources, shared by the sound manager and
// the effect generator: sounds 500-530 with their lengths and "WAVE"
// resources, the preload buffers' sizes and the music tracks.

#include <cstddef>
#include <cstdint>

constexpr int SOUND_ID_FIRST = 500;
constexpr int SOUND_ID_COUNT = 31; // 500-530; 530 and above are refused
constexpr int SOUND_ID_END = 530;  // the first id refused
constexpr int SOUND_ID_PRELOAD_505 = 505;
constexpr int SOUND_ID_PRELOAD_504 = 504;
constexpr int MUSIC_ID_FIRST = 196;
constexpr int MUSIC_TRACKS = 10;

// Preload buffer sizes: the tool buffer holds every tool sound, the loop
// buffer every loop sound; the 505 and 504 buffers their sounds exactly.
constexpr size_t TOOL_BUFFER_SIZE = 32768;
constexpr size_t LOOP_BUFFER_SIZE = 27202;
constexpr size_t BUFFER_505_SIZE = 2426;
constexpr size_t BUFFER_504_SIZE = 12738;

// Sounds 500-530, in id order: length in milliseconds and "WAVE" resource.
inline constexpr int32_t g_soundLengthsMs[SOUND_ID_COUNT] = {
    492,  153,  1485, 129,  1156, 221,  1064, 1657, 1510, 1511, 2264, 886,  2766, 2203, 473, 625,
    782,  1223, 2444, 1308, 2468, 971,  2194, 1414, 2338, 1165, 1937, 2359, 1510, 1613, 250,
};
inline constexpr int32_t g_soundResourceIds[SOUND_ID_COUNT] = {
    194, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179,
    180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 191, 192, 193, 190, 164,
};
