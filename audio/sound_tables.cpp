#include "audio/sound_manager.h"

// Tracks picked at random when no music plays, and the rotation.
const int32_t g_musicRandomOrder[MUSIC_TRACKS] = {204, 197, 203, 198, 202, 199, 200, 205, 201, 196};
const int32_t g_musicRotationOrder[3] = {204, 203, 199};

int32_t MusicTimeLimit(int track)
{
    switch (track) {
    case 199:
        return 250;
    case 201:
    case 204:
        return 110;
    case 203:
        return 150;
    default:
        return 70;
    }
}
