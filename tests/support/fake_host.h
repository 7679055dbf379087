/*
 * Stands in for the real host in tests: requests made through the overrides are appended to one
 * log, calls, under a short name with up to two integers, so a test can check both what happened
 * and in which order. Queries such as StartState or ViewZoom log nothing and return public fields
 * that the test sets beforehand. Replies that need a decision come from queues consumed front
 * first, each with a default for when it runs empty. Data too rich for two integers goes to side
 * lists such as texts, budgetTexts and dirtyBoxes.
 */
#pragma once
// A host that records what the simulation asked for and answers questions
// from a script.

#include "simulation/tools_script.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class FakeHost : public CScriptedViewHost {
public:
    // Arguments a call doesn't have stay 0, so a recorded 0 can also mean that nothing was passed.
    struct Call {
        std::string what;
        int a = 0;
        int b = 0;
    };

    std::vector<Call> calls;
    std::deque<int> answers; // answers to questions, in order; default Yes/OK when empty
    int startState = START_STATE_RUNNING;
    int autoSaveYears = 0;
    std::string language;
    // Answers of the sign dialog: OK with a text, or Cancel (false).
    std::deque<std::pair<bool, std::u16string>> signAnswers;
    // Holds the text each sign dialog was opened with, before an answer replaces it.
    std::vector<std::u16string> signDialogShown;

    void ShowMessage(int stringId) override { calls.push_back({"message", stringId}); }
    int MessageBoxText(const std::u16string& text, int buttons) override;
    int AskQuestion(int stringId, int buttons) override;
    void ShowPictureMessage(int pictureId, int stringId) override
    {
        calls.push_back({"picture", pictureId, stringId});
    }
    void PlaySoundEffect(int soundId) override { calls.push_back({"sound", soundId}); }
    void PlayMusic(int trackId) override { calls.push_back({"music", trackId}); }
    void StopMusic() override { calls.push_back({"stopMusic"}); }
    // Flags are logged as 1 or 0, since a and b are integers.
    void PlayMusicIfIdle(bool rotate) override { calls.push_back({"musicIfIdle", rotate ? 1 : 0}); }
    void PlayNextMusicTrack() override { calls.push_back({"nextTrack", 0}); }
    void ResumeLoopSound() override { calls.push_back({"resumeLoop", 0}); }
    void UpdateTitleLine() override { calls.push_back({"title"}); }
    void UpdateAllViews(int hint) override { calls.push_back({"views", hint}); }
    void InvalidateDemandStrip() override { calls.push_back({"demandStrip"}); }
    void RefreshWindow(int dialogId) override { calls.push_back({"refresh", dialogId}); }
    void RebuildNewspaperMenu() override { calls.push_back({"newsMenu"}); }
    void RefreshTools() override { calls.push_back({"tools"}); }
    // Shares the name "center" with CenterViewOnAtZoom, so Count("center") adds up both; here a is
    // the row and b the column.
    void CenterViewOnTile(int row, int col) override { calls.push_back({"center", row, col}); }
    void UpdateMessageBar() override { calls.push_back({"messageBar"}); }
    void SetCursorId(int cursorId) override { calls.push_back({"cursor", cursorId}); }
    void RunBudgetWindow(const BudgetWindowTexts& texts) override
    {
        // Only noParent fits the log entry; the full texts are kept in budgetTexts at the same
        // position as this entry among the "budget" calls.
        calls.push_back({"budget", texts.noParent ? 1 : 0});
        budgetTexts.push_back(texts);
    }
    void AutoBudgetSwitchedOff() override { calls.push_back({"autoBudgetOff"}); }
    void StopSoundEffects() override { calls.push_back({"stopSounds"}); }
    void RunNewspaper(int paper) override { calls.push_back({"newspaper", paper}); }
    void InvalidateTile(int16_t row, int16_t col) override { calls.push_back({"invalidate", row, col}); }
    void RedrawCityView() override { calls.push_back({"redraw"}); }
    void PaintView() override { calls.push_back({"paint"}); }
    void CenterViewOnAtZoom(int16_t row, int16_t col, int zoom) override
    {
        // Row and column are packed into a to leave b for the zoom: row 3, column 5 at zoom 2 is
        // logged as a = 773, b = 2.
        calls.push_back({"center", row * 256 + col, zoom});
    }
    int AutoSaveYears() override { return autoSaveYears; }
    void AutoSaveHook() override { calls.push_back({"autosave"}); }
    void LeaveCityForModeSelection() override { calls.push_back({"leaveCity"}); }
    int StartState() override { return startState; }
    std::string Language() override { return language; }
    bool RunSignDialog(std::u16string& text) override
    {
        calls.push_back({"signDialog"});
        signDialogShown.push_back(text);
        // With no answer queued the dialog counts as cancelled, and the caller's text stays as it
        // was.
        if (signAnswers.empty())
            return false;
        auto answer = signAnswers.front();
        signAnswers.pop_front();
        // The text of a queued answer is used only with true; for a cancel it is ignored.
        if (answer.first)
            text = answer.second;
        return answer.first;
    }
    void SetForceModal(bool on) override { calls.push_back({"forceModal", on ? 1 : 0}); }
    int ViewCentreTile() override { return viewCentreTile; }
    int ViewZoom() override { return viewZoom; }
    bool ViewInDoubleSize() override { return doubleSize; }
    void ZoomViewOut() override
    {
        // Keeps ViewInDoubleSize in step with the last zoom call; viewZoom is a separate field and
        // doesn't change.
        doubleSize = false;
        calls.push_back({"zoomOut"});
    }
    void ZoomViewIn() override
    {
        doubleSize = true;
        calls.push_back({"zoomIn"});
    }
    void DisableBuildButton(int button) override { calls.push_back({"buildButton", button}); }

    // The value is 16448, which is 64 in both the low and the high byte.
    int viewCentreTile = 64 + 256 * 64; // what the view shows at its centre
    int viewZoom = 1;
    bool doubleSize = false;

    // The view and the tools.
    void ScrollViewToTile(int16_t row, int16_t col) override { calls.push_back({"scrollTo", row, col}); }
    void RedrawDirtyRect() override { calls.push_back({"redrawDirty"}); }
    void ToggleTileHighlight(int16_t row, int16_t col) override { calls.push_back({"highlight", row, col}); }
    void EraseFootprintHighlight() override { calls.push_back({"eraseFootprint"}); }
    void ShowFootprintHighlight() override { calls.push_back({"showFootprint"}); }
    void EmptyDirtyRect() override { calls.push_back({"emptyDirty"}); }
    void DrawCostLabel(int32_t cost, int x, int y) override
    {
        (void)x, (void)y;
        // Only the cost is logged, so tests can't check the label's position through this entry.
        calls.push_back({"costLabel", cost});
    }
    void EraseCostLabel() override { calls.push_back({"eraseCostLabel"}); }
    void DrawExplosion(int spriteId, int16_t row, int16_t col, int lift, bool mirrored) override
    {
        (void)mirrored;
        // The tile is packed as in CenterViewOnAtZoom: row 10, column 20 gives a = 2580, with lift
        // in b. The sprite and the mirroring are not logged.
        calls.push_back({"explosion", row * 256 + col, lift});
        (void)spriteId;
    }
    void ExtendDirtyRectToTop() override { calls.push_back({"dirtyToTop"}); }
    void WaitPumpingTimers(int milliseconds) override { calls.push_back({"wait", milliseconds}); }
    void StopLoopSound() override { calls.push_back({"stopLoop"}); }
    void SelectToolGroupButton(int button) override { calls.push_back({"toolButton", button}); }
    void UpdateToolsForMode() override { calls.push_back({"updateTools"}); }
    void RunTeamNameDialog(int16_t row, int16_t col) override { calls.push_back({"teamName", row, col}); }
    // The logged name differs from the method's: this one is "queryFacility", while "queryTile" is
    // what ShowTileQuery logs.
    void QueryTile(int16_t row, int16_t col) override { calls.push_back({"queryFacility", row, col}); }
    void ShowTileQuery(int16_t row, int16_t col) override { calls.push_back({"queryTile", row, col}); }

    // Disasters.
    bool signsShown = true;
    void SetGameMode(int16_t mode) override
    {
        calls.push_back({"gameMode", mode});
        // The base class must still run, or the mode change would only be logged and its own
        // handling skipped.
        CSimHost::SetGameMode(mode);
    }
    // Called at every loop sound (a disaster's siren follows its start).
    std::function<void(int soundId)> onLoopSound;
    void PlayLoopSound(int soundId, int repeats) override
    {
        // Logged before the callback runs, so the callback already finds this entry in calls.
        calls.push_back({"loop", soundId, repeats});
        if (onLoopSound)
            onLoopSound(soundId);
    }
    void RedrawCityViewFrom(int16_t row, int16_t col) override { calls.push_back({"redrawFrom", row, col}); }
    void ShakeView(bool shifted) override { calls.push_back({"shake", shifted ? 1 : 0}); }
    void BusyWait(int milliseconds) override { calls.push_back({"busyWait", milliseconds}); }
    bool SignsLayerShown() override { return signsShown; }
    // Updates signsShown too, so a later SignsLayerShown returns what was last set here.
    void ShowSignsLayer(bool on) override
    {
        calls.push_back({"signs", on ? 1 : 0});
        signsShown = on;
    }

    // The view the moving things are drawn in, and the boxes they asked to
    // redraw (left, top, right, bottom).
    CityViewGeometry view;
    struct Box {
        int left, top, right, bottom;
    };
    std::vector<Box> dirtyBoxes;
    CityViewGeometry ViewGeometry() override { return view; }
    void AddDirtyRect(int left, int top, int right, int bottom) override
    {
        // Boxes go to dirtyBoxes only; Count and Of don't see them.
        dirtyBoxes.push_back({left, top, right, bottom});
    }
    void InvalidateWholeView() override { calls.push_back({"wholeView"}); }

    // Highways, bridges, tunnels, trees, bulldozer, terrain and dispatch.
    // The chooser takes the next of bridgeChoices (-1 cancels), else the
    // first type offered.
    std::deque<int> bridgeChoices;
    // Returned by UndergroundViewOn; no method here changes it, so a test sets it directly.
    bool undergroundView = false;
    int RunBridgeChooser(int length, int allowedMask) override
    {
        calls.push_back({"bridgeChooser", length, allowedMask});
        // A scripted choice is returned as it is, without checking it against allowedMask.
        if (!bridgeChoices.empty()) {
            int type = bridgeChoices.front();
            bridgeChoices.pop_front();
            return type;
        }
        // Bit n of the mask offers type n, for types 0 to 7. A mask of 12 (bits 2 and 3) gives
        // type 2, and a mask of 0 falls through to -1, the same value as a cancel.
        for (int type = 0; type < 8; ++type)
            if (allowedMask & (1 << type))
                return type;
        return -1;
    }
    bool UndergroundViewOn() override { return undergroundView; }

    // Number of recorded calls of one kind.
    int Count(const std::string& what) const;
    // Recorded calls of one kind, in order.
    std::vector<Call> Of(const std::string& what) const;
    std::vector<std::u16string> texts; // texts shown through MessageBoxText
    // One entry for each RunBudgetWindow call, in order.
    std::vector<BudgetWindowTexts> budgetTexts;

private:
    int NextAnswer(int buttons);
};

// Installs a FakeHost for the lifetime of the object.
class ScopedFakeHost {
public:
    // Members are constructed before this body runs, so host is complete when it is installed.
    ScopedFakeHost() { SetHost(&host); }
    // Runs before host is destroyed, so the installed pointer never outlives it. It installs null,
    // not whatever host was set before.
    ~ScopedFakeHost() { SetHost(nullptr); }
    FakeHost host;
};
