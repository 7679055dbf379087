#include "simulation/facilities.h"

#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/world.h"

#include <cstring>

namespace {

// The shared records 0-9 and the building each reports for (record 0 is
// never used).
constexpr uint8_t kSharedFacilityKinds[10] = {236, 236, 237, 233, 200, 198, 213, 212, 245, 248};

void SetLabel(int index, const std::u16string& text)
{
    LabelRecord& label = g_labelTable[index];
    size_t n = text.size() < LABEL_CHARS - 1 ? text.size() : LABEL_CHARS - 1;
    std::memcpy(label.text, text.data(), n * sizeof(char16_t));
    label.text[n] = 0;
}

} // namespace

void ResetLabelsAndFacilities()
{
    for (int r = 0; r < MAP_SIZE; ++r)
        std::memset(g_labelLayer[r], 0, MAP_SIZE);
    for (int i = 1; i < LABEL_SLOTS; ++i)
        g_labelTable[i].text[0] = 0;
    // Default stadium team names, one per sport, and the mayor.
    for (int i = 0; i < 5; ++i)
        SetLabel(251 + i, LoadString(401 + i));
    SetLabel(0, u"Mayor McTov");

    std::memset(g_facilityTable, 0, sizeof(FacilityRecord) * FACILITY_SLOTS);
    for (int i = 0; i < 10; ++i)
        g_facilityTable[i].kind = kSharedFacilityKinds[i];
    // The shared records are named after their building.
    for (int i = 1; i < 10; ++i)
        SetLabel(LABEL_FACILITY_FIRST + i, LoadString(kSharedFacilityKinds[i] + 633));

    g_subwayRiders = 0;
    g_railRiders = 0;
    g_busRiders = 0;
    for (int i = 0; i < THING_SLOTS; ++i) {
        g_thingTable[i].type = 0;
        g_thingTable[i].heading = 0;
    }
}

// Not built yet: the yearly values stay as they are.
void UpdateFacilities() {}

// Not built yet.
int AllocateFacility(int, int, int) { return 0; }
void InitFacility(int, int) {}
void FreeLabelCode(int) {}
int16_t ScaledPopulation(int, int) { return 0; }
int32_t FindFacilityTile(int) { return FACILITY_TILE_NONE; }
int FacilityClass(int) { return 0; }
const uint8_t g_facilityClassById[58] = {};
