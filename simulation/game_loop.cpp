/*
 * Decides when simulation steps fall due and runs them. PaceFrameTick turns frame ticks into a
 * step request, which reaches StepGameLoop as stepDue and is spent there on the engine or the
 * disaster driver, according to g_gameMode. The moving things run on a separate clock,
 * g_nextAnimTime, whose interval depends on the disaster steps counted in g_animCount.
 */
#include "simulation/game_loop.h"

#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/engine.h"
#include "simulation/host.h"
#include "simulation/things.h"

int32_t g_tickPhase = 0;
int16_t g_disasterTickToggle = 0;
uint32_t g_nextAnimTime = 0;
int16_t g_animCount = 0;
int16_t g_animAverage = 0;

int32_t PaceFrameTick(int16_t speed, int32_t stepDue)
{
    g_tickPhase = (g_tickPhase + 1) % 4;
    switch (speed) {
    case SPEED_PAUSE:
    case SPEED_SNAIL:
        // On the other phases a request that is already pending passes through, so a step not yet
        // run is not lost.
        if (g_tickPhase == 0)
            stepDue = 1;
        break;
    case SPEED_HARE:
        if ((g_tickPhase & 1) == 0)
            stepDue = 1;
        break;
    default:
        stepDue = 1;
        break;
    }
    if (stepDue && g_gameMode == GAME_MODE_DISASTER && speed < SPEED_COMET) {
        if (g_disasterTickToggle & 1)
            stepDue = 0;
        ++g_disasterTickToggle;
    }
    return stepDue;
}

namespace {

// The moving things move at most once per frame tick, and no sooner than
// 30 ms (during a disaster, or while disaster steps come fast) or 45 ms after
// they last moved.
void MoveThingsAtTheirPace(int16_t speed, uint32_t now)
{
    // The signed difference stays right when the 32-bit tick count wraps past zero.
    if (speed > SPEED_PAUSE && int32_t(now - g_nextAnimTime) > 0) {
        // With 4 disaster steps before each move, the average goes from 0 through 2, 3, 4 and 5 to
        // 6, which selects the 30 ms pace.
        g_animAverage = static_cast<int16_t>((g_animAverage * 7 + g_animCount * 4) / 8);
        g_animCount = 0;
        if (g_gameMode == GAME_MODE_DISASTER || g_animAverage >= 6)
            g_nextAnimTime = now + 30;
        else
            g_nextAnimTime = now + 45;
        UpdateThings();
        Host().RedrawDirtyRect();
    }
    Host().ShowFootprintHighlight();
}

} // namespace

GameLoopResult StepGameLoop(CEngine* engine, const GameLoopPass& pass)
{
    if (pass.frameTicked)
        MoveThingsAtTheirPace(pass.speed, pass.now);
    GameLoopResult result;
    const bool running = pass.speed != SPEED_PAUSE && pass.stepDue;
    if (g_gameMode == GAME_MODE_CITY) {
        if (running && pass.cityShown) {
            if (engine) {
                engine->Step();
                result.engineStepped = true;
            }
            if (g_pendingDisaster != 0)
                StepDisaster();
            result.stepped = true;
        }
    } else if (g_gameMode == GAME_MODE_DISASTER) {
        if (running) {
            StepDisaster();
            ++g_animCount;
            result.stepped = true;
        }
    }
    return result;
}
