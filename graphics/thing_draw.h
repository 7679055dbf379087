#pragma once
// Moving things in the city view, drawn as part of the tile they stand on
// (the label drawer calls DrawThingAtTile for codes 201-240): one sprite by
// type and heading lifted by the thing's height and shifted inside the tile,
// train cars that follow the rail piece under them, the emergency unit
// markers, the tornado and the monster assembled from its parts.

#include <cstdint>

extern const int16_t g_thingSpriteBase[17];
// Airplanes, helicopters and ships by heading 0-7.
extern const uint8_t g_headingFrame[8];
extern const uint8_t g_headingMirrored[8];
// Boats by direction 0-3.
extern const uint8_t g_directionFrame[4];
extern const uint8_t g_directionMirrored[4];
// Sub-tile shift divisors by zoom level.
extern const int16_t g_thingVerticalDivisor[3];
extern const int16_t g_thingHorizontalDivisor[3];
// Train cars: pose by rail piece index (TRAIN_POSE_BY_DIRECTION: by the
// drawing direction), and per pose a frame, mirroring and offsets.
constexpr uint8_t TRAIN_POSE_BY_DIRECTION = 0xFF;
extern const uint8_t g_trainPose[25];
extern const uint8_t g_trainPoseByDirection[8];
extern const uint8_t g_trainFrame[18];
extern const uint8_t g_trainMirrored[18];
extern const int16_t g_trainOffsetX[18];
extern const int16_t g_trainOffsetY[18];
// Monster part offsets in zoom-2 pixels, each chosen by one pose bit.
extern const int16_t g_monsterT1[2], g_monsterT2[2], g_monsterT3[2], g_monsterT4[2];
extern const int16_t g_monsterT5[2], g_monsterT6[2], g_monsterT7[2], g_monsterT8[2];

// Set while the monster stands on a tile with an id below 113.
extern int32_t g_monsterShadow;

constexpr int SPRITE_SINKING_BOAT = 379;
constexpr int SPRITE_MONSTER_FLAME = 385;
constexpr int SPRITE_MONSTER_HAND = 482;
constexpr int SPRITE_MONSTER_FOREARM = 480;
constexpr int SPRITE_MONSTER_UPPER_ARM = 478;
constexpr int SPRITE_MONSTER_THIGH = 484;
constexpr int SPRITE_MONSTER_SHIN = 486;
constexpr int SPRITE_MONSTER_FOOT = 488;

void DrawThingAtTile(int row, int col, int slot);
void DrawUnitMarker(int row, int col, int slot);
void DrawTrainCar(int row, int col, int slot);
void DrawMonster(int row, int col, int slot);
void DrawMonsterPart(int sprite, int x, int y, bool mirrored, int slot);
void DrawTornado(int row, int col, int slot);

// The drawing's own random generator: explosion mirroring, tornado frames,
// the monster's body and the flicker of disaster marks draw from it, so a
// simulation gives the same result whether or not it is drawn.
void SetDrawRandomSeed(uint32_t seed);
// 0 .. n - 1 (n > 0).
int DrawRandom(int n);
