#pragma once
// The game loop's simulation work, shared by the application (its frame
// timer and idle step) and tarvale-cli, so that a window-less run steps a
// city exactly as the game does: the frame tick's pacing of the steps by the
// speed, the moving things once per frame tick, and the step of the engine
// and the disaster driver. Drawing and windows stay with the callers.

#include <cstdint>

class CEngine;

// Game speeds.
constexpr int16_t SPEED_PAUSE = 1;
constexpr int16_t SPEED_SNAIL = 2;
constexpr int16_t SPEED_HARE = 3;
constexpr int16_t SPEED_FALCON = 4;
constexpr int16_t SPEED_COMET = 5;

// Milliseconds between two frame ticks.
constexpr uint32_t FRAME_TICK_MS = 200;

// The frame tick's phase, 0-3 (a step falls due on phase 0 at Snail, on the
// even phases at Hare, on every tick above).
extern int32_t g_tickPhase;
// Counts the due steps in disaster mode below the top speed; every other one
// is dropped.
extern int16_t g_disasterTickToggle;
// The moving things' pace: the tick count after which they move next, the
// disaster steps since they last moved and the smoothed count of those.
extern uint32_t g_nextAnimTime;
extern int16_t g_animCount;
extern int16_t g_animAverage;

// One frame tick's pacing: advances g_tickPhase and returns the step request
// that follows from `stepDue` (the request before the tick) at `speed`. The
// request is also raised at Pause, where the idle step runs nothing.
int32_t PaceFrameTick(int16_t speed, int32_t stepDue);

// What one idle pass of the game loop may do.
struct GameLoopPass {
    int16_t speed = SPEED_PAUSE;
    // The first pass after a frame tick (it did colour-cycling range A): the
    // moving things may move.
    bool frameTicked = false;
    // A step is due (the frame tick's request).
    bool stepDue = false;
    // The city is in its window (city mode steps only then).
    bool cityShown = true;
    // The tick count now, for the moving things' pace.
    uint32_t now = 0;
};

// What an idle pass did.
struct GameLoopResult {
    bool stepped = false;       // a city or disaster step ran (the request is used up)
    bool engineStepped = false; // CEngine::Step ran
};

// The simulation's part of one idle pass, in the game's order: after a frame
// tick the moving things move (UpdateThings, then the view's dirty rectangle
// and the build cursor's highlight through the host) when the speed runs and
// their pace allows; then, when a step is due and the speed runs, in city
// mode the engine's day (when there is an engine) and a requested disaster,
// in disaster mode the disaster driver's step.
GameLoopResult StepGameLoop(CEngine* engine, const GameLoopPass& pass);
