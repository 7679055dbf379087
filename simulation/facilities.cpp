/*
 * Keeps small records of changing figures for the special buildings, recalculates them and turns
 * them into lines of text. AllocateFacility picks a slot in g_facilityTable, InitFacility fills
 * it, and the label code it returns (slot index plus LABEL_FACILITY_FIRST) links map tiles in
 * g_labelLayer to the record and to its name in g_labelTable. Some buildings own a slot, while
 * others, such as depots and parks, share one slot per class. UpdateFacilities works the figures
 * out again from the budget, tile counts and population, and several of its results feed the next
 * pass. FormatFacilityInfoLine puts the stored values into text templates.
 */
#include "simulation/facilities.h"

#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/demolition.h"
#include "simulation/events.h"
#include "simulation/host.h"
#include "simulation/news.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "simulation/tools.h"
#include "simulation/world.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The shared records 0-9 and the building each reports for (record 0 is
// never used).
constexpr uint8_t kSharedFacilityKinds[10] = {236, 236, 237, 233, 200, 198, 213, 212, 245, 248};
constexpr int STR_DEFAULT_TEAMS = 401;
constexpr int STR_BUILDING_NAMES = 633; // + tile id
constexpr int STR_SPORTS = 786;
constexpr int STR_TEXT_LINES = 900;     // + template id
constexpr int MSG_EXODUS = 529;
constexpr int MSG_LAUNCH_COMPENSATED = 530;

// Templates of the info lines by class, loaded with the language variant.
std::unique_ptr<std::u16string> g_facilityTexts[FACILITY_CLASSES][FACILITY_LINES];
std::u16string g_facilityNames[58];
// While false, FacilityDefaultName reads names straight from the string resources and
// FormatFacilityInfoLine loads the templates first.
bool g_textsLoaded = false;

// Text longer than LABEL_CHARS - 1 characters is cut so that the terminating zero fits in the
// record.
void SetLabel(int index, const std::u16string& text)
{
    LabelRecord& label = g_labelTable[index];
    size_t n = std::min<size_t>(text.size(), LABEL_CHARS - 1);
    std::memcpy(label.text, text.data(), n * sizeof(char16_t));
    label.text[n] = 0;
}

int32_t Funding(int row)
{
    return g_budget->row[row].v[BUDGET_RATE];
}

int Year()
{
    return g_startYear + g_year;
}

int32_t Tiles(int id)
{
    return g_buildingCounts[id];
}

// An arcology covers 16 tiles, so the tile counts of the four kinds are added and divided by 16.
int Arcologies()
{
    return (Tiles(251) + Tiles(252) + Tiles(253) + Tiles(254)) / 16;
}

// Extra people for arcologies beyond the 140th: 140 give nothing, 141 give 20000, 150 give 200000.
int32_t ArcologyBonus()
{
    int a = Arcologies();
    return a >= 141 ? (a - 140) * 20000 : 0;
}

// Keeps the low 16 bits. A value such as 40000 is stored as -25536, and U() turns it back into
// 40000, so read through U() wherever a value may pass 32767.
int16_t Value(int v)
{
    return static_cast<int16_t>(v);
}

// The values are shown and read back as unsigned 16-bit numbers.
int U(int16_t v)
{
    return static_cast<uint16_t>(v);
}

// Works on a caller's copy of the id table, with the same meaning of -1. The French loop moves
// columns 3 and 4 one place left and puts a new line last, so ids[20][3] must be set before it:
// row 20 goes from {81, 61, -1, 13, 9} to {81, 61, 12, 9, 84}.
void ApplyLanguageVariant(int16_t ids[FACILITY_CLASSES][FACILITY_LINES], const std::string& language)
{
    if (language == "aus") {
        const int16_t dome[5] = {83, 84, 23, 85, -1};
        std::copy(dome, dome + 5, ids[16]);
    } else if (language == "fre") {
        ids[6][3] = 83;
        ids[9][3] = 83;
        ids[24][2] = 83;
        ids[20][3] = 12;
        for (int cls : {19, 20, 21, 25}) {
            ids[cls][2] = ids[cls][3];
            ids[cls][3] = ids[cls][4];
            ids[cls][4] = cls == 25 ? 85 : 84;
        }
    } else if (language == "ger") {
        ids[9][1] = 83;
        ids[9][3] = 84;
        ids[24][0] = 85;
        ids[24][2] = 84;
    }
}

// Indexed by a record's counter, 0 (F) to 12 (A+), so the grade formulas in UpdateFacilities must
// stay within that range.
const char16_t* const kGrades[13] = {u"F", u"D-", u"D", u"D+", u"C-", u"C", u"C+",
                                     u"B-", u"B", u"B+", u"A-", u"A", u"A+"};

// Unpacks the row + col * 256 form that FindFacilityTile returns: 1290 is row 10, column 5.
void Demolish(int32_t tile)
{
    int row = tile & 0xFF, col = tile >> 8;
    if (g_autoGoto)
        Host().CenterViewOnTile(row, col);
    DemolishAt(static_cast<int16_t>(row), static_cast<int16_t>(col), true);
}

} // namespace

// The range check keeps the table index within 0-57. A free record has kind 0 and so gets class 0.
int FacilityClass(int id)
{
    if (id < TILE_SPECIAL_FIRST || id > 255)
        return 0;
    return g_facilityClassById[id - TILE_SPECIAL_FIRST];
}

// The order matters: labels and records are wiped first, then the five team names, label 0 and the
// shared records are filled in again. Records from FIRST_OWN_FACILITY up keep kind 0, which marks
// them as free.
void ResetLabelsAndFacilities()
{
    for (int r = 0; r < MAP_SIZE; ++r)
        std::memset(g_labelLayer[r], 0, MAP_SIZE);
    for (int i = 1; i < LABEL_SLOTS; ++i)
        g_labelTable[i].text[0] = 0;
    for (int i = 0; i < 5; ++i)
        SetLabel(251 + i, LoadString(STR_DEFAULT_TEAMS + i));
    SetLabel(0, u"Mayor McTov");

    std::memset(g_facilityTable, 0, sizeof(FacilityRecord) * FACILITY_SLOTS);
    for (int i = 0; i < 10; ++i)
        g_facilityTable[i].kind = kSharedFacilityKinds[i];
    for (int i = 1; i < 10; ++i)
        SetLabel(LABEL_FACILITY_FIRST + i, FacilityDefaultName(kSharedFacilityKinds[i]));

    g_subwayRiders = 0;
    g_railRiders = 0;
    g_busRiders = 0;
    for (int i = 0; i < THING_SLOTS; ++i) {
        g_thingTable[i].type = 0;
        g_thingTable[i].heading = 0;
    }
}

// With 90000 people in total and divisor 900 the quotient is 100, so a cap of 200 returns 100 and
// a cap of 60 returns 60. The arcology population used is the last stored total, which
// UpdateFacilities replaces only after its loop.
int16_t ScaledPopulation(int cap, int divisor)
{
    if (divisor == 0)
        divisor = 100;
    uint32_t people = static_cast<uint32_t>(g_population + g_arcologyPopulation + ArcologyBonus());
    int16_t scaled = static_cast<int16_t>((people / static_cast<uint32_t>(divisor)) & 0xFFFF);
    return static_cast<int16_t>(std::min(cap, static_cast<int>(scaled)));
}

void InitFacility(int index, int id)
{
    FacilityRecord& f = g_facilityTable[index];
    int cls = FacilityClass(id);
    // Shared records are added to, not cleared, because other buildings of the class already count
    // in them. The steps of 20 for hydro and 4 for wind match the factors UpdateFacilities uses
    // when it recounts.
    if (cls >= 17) {
        switch (id) {
        case TILE_HYDRO_1:
        case TILE_HYDRO_2: f.value[0]++, f.value[1] = Value(f.value[1] + 20); break;
        case TILE_WIND_POWER: f.value[0]++, f.value[1] = Value(f.value[1] + 4); break;
        case TILE_BIG_PARK: f.value[1] = Value(f.value[1] + 9); break;
        case TILE_SUBWAY_STATION:
        case TILE_BUS_DEPOT:
        case TILE_RAIL_DEPOT: f.value[0]++; break;
        default: break; // museums, libraries and marinas count nothing here
        }
        return;
    }
    // A slot may have belonged to another building, so its old figures are cleared before the
    // class sets its own.
    f.counter = 0;
    f.value[0] = f.value[1] = f.value[2] = 0;
    switch (cls) {
    case 1: f.value[0] = g_plantCapacity[id - TILE_GAS_POWER]; break;
    case 2:
        f.value[0] = ScaledPopulation(200, 900);
        f.value[1] = Value(Year());
        break;
    case 3:
    case 6:
    // Counter 6 is grade C+, a middling start. The grade goes into the first yearly formula, so it
    // affects the following result too.
    case 9: f.counter = 6; break;
    case 4: f.value[0] = ScaledPopulation(Funding(BUDGET_POLICE) * 2, 90); break;
    case 5:
        f.value[0] = ScaledPopulation(Funding(BUDGET_FIRE) / 2, 70);
        f.value[1] = 4;
        break;
    case 11: f.value[0] = Value(Year()); break;
    case 12:
        f.value[0] = Value(Year());
        // Placeholder approval of 10-39 until the yearly update copies in g_mayorApproval. The
        // next value is a countdown of 0-59 years.
        f.value[1] = Value(10 + Rand() % 30);
        f.value[2] = Value(Rand() % 60);
        break;
    case 15:
        f.counter = 5;
        // Capacity is in thousands. value[1], the residents, starts at 0 and grows in
        // UpdateFacilities.
        f.value[0] = g_arcologyCapacity[id - TILE_ARCOLOGY_FIRST];
        f.value[2] = Value(Year());
        break;
    // The Australian dome keeps its building year here, and the yearly update leaves it alone.
    // Elsewhere the draw is replaced at the next update.
    case 16: f.value[2] = Value(Host().Language() == "aus" ? Year() : Rand() % 64); break;
    default: break;
    }
}

// Index 0 doubles as "nothing found", which works because record 0 is never handed out. A class
// from 17 up goes directly to its shared slot, for example 17 to slot 1. Other classes take the
// first free slot from FIRST_OWN_FACILITY.
int AllocateFacility(int row, int col, int id)
{
    (void)row, (void)col;
    int cls = FacilityClass(id);
    if (cls == 0)
        return 0;
    int index = 0;
    if (cls >= 17) {
        index = cls - 16;
    } else {
        for (int i = FIRST_OWN_FACILITY; i < FACILITY_SLOTS && !index; ++i)
            if (g_facilityTable[i].kind == 0)
                index = i;
        if (!index && id > 250) {
            // An arcology or the dome takes over another building's record.
            for (int i = FIRST_OWN_FACILITY; i < FACILITY_SLOTS && !index; ++i) {
                // Records of arcologies and domes are never taken over. If they fill all the
                // slots, the search ends empty and the building gets no record.
                if (g_facilityTable[i].kind < 251) {
                    index = i;
                    // The old building's tiles must lose the code, or they would point at the
                    // newcomer's record and name.
                    uint8_t code = static_cast<uint8_t>(i + LABEL_FACILITY_FIRST);
                    for (int r = 0; r < MAP_SIZE; ++r)
                        for (int c = 0; c < MAP_SIZE; ++c)
                            if (g_labelLayer[r][c] == code)
                                g_labelLayer[r][c] = 0;
                }
            }
        }
        if (!index)
            return 0;
    }
    g_facilityTable[index].kind = static_cast<uint8_t>(id);
    InitFacility(index, id);
    LabelRecord& name = g_labelTable[index + LABEL_FACILITY_FIRST];
    // A shared record keeps the name it already has, while an own record gets the default name so
    // that none is left over from the slot's last user.
    if (cls < 17 || name.text[0] == 0)
        SetLabel(index + LABEL_FACILITY_FIRST, FacilityDefaultName(id));
    return index + LABEL_FACILITY_FIRST;
}

// Codes of the shared records match no branch and are left as they are, since other buildings may
// still use them. Setting kind to 0 is what lets AllocateFacility hand the slot out again. The
// label layer is not changed here.
void FreeLabelCode(int code)
{
    if (code >= LABEL_SIGN_FIRST && code <= LABEL_SIGN_LAST) {
        g_labelTable[code].text[0] = 0;
    } else if (code >= LABEL_FACILITY_FIRST + FIRST_OWN_FACILITY && code <= LABEL_FACILITY_LAST) {
        g_facilityTable[code - LABEL_FACILITY_FIRST].kind = 0;
        g_labelTable[code].text[0] = 0;
    } else if (code >= LABEL_THING_FIRST && code <= LABEL_THING_LAST) {
        g_thingTable[code - LABEL_THING_FIRST].coveredLabel = 0;
    }
}

int32_t FindFacilityTile(int index)
{
    uint8_t code = static_cast<uint8_t>(index + LABEL_FACILITY_FIRST);
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            if (g_labelLayer[r][c] == code)
                return r + c * 256;
    return FACILITY_TILE_NONE;
}

// Runs through the records once, then stores the city totals. Prisons read g_arrestTotal and
// ScaledPopulation reads g_arcologyPopulation during the loop, so both must keep last year's
// figures until it ends; otherwise results would depend on slot order.
void UpdateFacilities()
{
    const int32_t people = g_population;
    const int arcologies = Arcologies();
    const int prisons = Tiles(TILE_PRISON) / 16;
    const int schools = Tiles(TILE_SCHOOL) / 9;
    const int hospitals = Tiles(TILE_HOSPITAL) / 9;
    const int colleges = Tiles(TILE_COLLEGE) / 16;
    // Police need last year's answer, so it is saved before the flag is cleared and worked out
    // anew after the loop.
    const int lastPrisonsHaveRoom = g_prisonsHaveRoom;
    g_prisonsHaveRoom = 0;
    int32_t prisonSum = 0;
    int32_t arrests = 0;
    int64_t residentsSum = 0;
    int launchArcologies = 0;
    bool badSchools = false, crowdedPrisons = false;

    for (int i = 1; i < FACILITY_SLOTS; ++i) {
        FacilityRecord& f = g_facilityTable[i];
        int id = f.kind;
        int cls = FacilityClass(id);
        int16_t* v = f.value;
        switch (cls) {
        case 1: { // power plants age
            // The counter is the plant's age in updates. At 49 and 50 only the news story appears;
            // from 51 the plant is renewed at the tool's price if disasters are off and the funds
            // suffice, otherwise it is demolished and its slot freed.
            f.counter++;
            v[1] = Value(static_cast<int>(g_powerPercent) + Rand() % 8);
            if (f.counter > 48)
                PostNewsStory(STORY_OLD_POWER_PLANT, id - TILE_GAS_POWER);
            if (f.counter > 50) {
                int32_t tile = FindFacilityTile(i);
                if (tile != FACILITY_TILE_NONE) {
                    int32_t cost = g_toolCosts[TOOL_POWER][g_plantToolItem[id - TILE_GAS_POWER]];
                    if (g_noDisasters && g_cityFunds >= cost) {
                        g_cityFunds -= cost;
                        f.counter = 0;
                    } else {
                        Demolish(tile);
                        f.kind = 0;
                    }
                }
            }
            break;
        }
        case 2: v[0] = ScaledPopulation(200, 900); break;
        case 3: { // hospital
            int health = Funding(BUDGET_HEALTH);
            v[2] = Value(health / 2);
            int x = people / std::max(1, hospitals * 25) + Rand() % 16;
            if (x > 1000)
                x = 1000 + Rand() % 128;
            v[0] = ScaledPopulation(x, 30);
            // Last year's grade feeds back: with funding 100, counter 12 gives a cap of 100-107,
            // but counter 6 lowers it to 88-95.
            int y = std::max(0, Rand() % 8 + (f.counter - 12) * 2 + health);
            // The minimum of 1 also protects the division below.
            v[1] = std::max<int16_t>(1, ScaledPopulation(y, 120));
            // A lower ratio earns a better grade: v[0] = 400 and v[1] = 50 give r = 80 and (110 -
            // 80) / 5 = 6, a C+.
            int r = v[0] * 10 / v[1];
            f.counter = static_cast<uint8_t>(r < 50 ? 12 : r < 111 ? (110 - r) / 5 : 0);
            break;
        }
        case 4: { // police
            int police = Funding(BUDGET_POLICE);
            f.counter = static_cast<uint8_t>(police);
            v[0] = ScaledPopulation(police * 2, 90);
            v[1] = Value(static_cast<int32_t>(g_crimeTotal / static_cast<uint32_t>(std::max(1, static_cast<int>(Tiles(TILE_POLICE))))));
            // The divisor is 4 when prisons had room last year and 5 when not, so v[1] = 200 adds
            // 50 or 40 arrests to the draw of 0-15.
            v[2] = Value(Rand() % 16 + U(v[1]) / std::max(1, 5 - lastPrisonsHaveRoom));
            // Capped at 65535 because the total is stored as an unsigned 16-bit number after the
            // loop.
            arrests = std::min(65535, arrests + U(v[2]));
            break;
        }
        case 5: { // fire station
            int fire = Funding(BUDGET_FIRE);
            f.counter = static_cast<uint8_t>(fire);
            v[0] = ScaledPopulation(fire / 2, 70);
            v[1] = Value(v[0] / 16 + 1);
            v[2] = Value(2 + Rand() % 20);
            break;
        }
        case 6: { // school
            int funding = Funding(BUDGET_SCHOOLS);
            v[2] = Value(funding / 4);
            // Funding below 80 triggers the story, as 79 / 4 is 19. Separately, a grade of D+ or
            // lower sets badSchools for the story after the loop.
            if (v[2] < 20)
                PostNewsStory(STORY_BAD_SCHOOLS, 0);
            int64_t pupils = static_cast<int64_t>(g_ageGroupPopulation[1]) + g_ageGroupPopulation[2];
            int64_t x = Rand() % 16 + pupils / std::max(1, schools);
            if (x > 1500)
                x = 1500 + Rand() % 256;
            v[0] = ScaledPopulation(static_cast<int>(x), 20);
            int y = std::max(0, Rand() % 8 + f.counter + funding * 6 / 10 - 12);
            v[1] = std::max<int16_t>(1, ScaledPopulation(y, 100));
            // For example, 30 per unit of v[1] gives (51 - 30) / 3 = 7, a B-.
            int r = v[0] / v[1];
            f.counter = static_cast<uint8_t>(r < 15 ? 12 : r < 52 ? (51 - r) / 3 : 0);
            if (f.counter < 4)
                badSchools = true;
            break;
        }
        case 7: { // stadium
            int64_t x = (static_cast<int64_t>(people) + g_arcologyPopulation + ArcologyBonus()) /
                        std::max(1, static_cast<int>(Tiles(TILE_STADIUM)));
            if (x > 25000)
                x = 25000 - Rand() % 256;
            v[0] = Value(ScaledPopulation(static_cast<int>(x), 5) + Rand() % 256);
            // The range 9-40 matters to the #W placeholder, which prints 40 - counter as the
            // second number.
            f.counter = static_cast<uint8_t>(9 + Rand() % 32);
            break;
        }
        case 8: { // prison
            int police = Funding(BUDGET_POLICE);
            // Three quarters of last year's figure stay and an equal share of last year's arrests
            // is added: 400 held, 600 arrests and 2 prisons give 300 + 300 = 600.
            int x = U(v[0]) - U(v[0]) / 4 + g_arrestTotal / std::max(1, prisons);
            if (x > 10000)
                x = 10000 + Rand() % 1024;
            v[0] = ScaledPopulation(x, 20);
            v[1] = ScaledPopulation(police * 3, 120);
            // Uses x before the population limit, so 10000 counts as 100. Passing 105 takes x of
            // at least 10600, which only the random part above the limit can reach.
            v[2] = Value(x / 100);
            if (v[2] > 105)
                crowdedPrisons = true;
            prisonSum += v[2];
            // Escapes: the draw's range is bounded so that no police funding
            // can make it empty.
            int range = v[2] + (100 - police) / 10 - 90;
            // With v[2] = 100 and police funding 50, range is 15 and the draw gives 0-14. At 90 or
            // below there are no escapes.
            f.counter = static_cast<uint8_t>(v[2] > 90 && range > 0 ? Rand() % range : 0);
            break;
        }
        case 9: { // college
            int funding = Funding(BUDGET_COLLEGES);
            v[2] = Value(funding);
            int64_t x = Rand() % 32 + g_ageGroupPopulation[3] / std::max(1, colleges);
            if (x > 5000)
                x = 5000 + Rand() % 512;
            v[0] = ScaledPopulation(static_cast<int>(x), 30);
            int y = std::max(0, Rand() % 16 + (funding + (f.counter - 12) * 2) * 2);
            v[1] = std::max<int16_t>(1, ScaledPopulation(y, 100));
            int r = v[0] * 4 / v[1];
            f.counter = static_cast<uint8_t>(r < 50 ? 12 : r > 110 ? 0 : (110 - r) / 5);
            break;
        }
        case 10: // zoo
            f.counter = static_cast<uint8_t>(LcgRandom(100));
            v[0] = LcgRandom(100);
            v[1] = LcgRandom(100);
            v[2] = LcgRandom(100);
            break;
        case 11: v[1] = Value(Rand() % 42); break; // statue
        case 12: // Mayor's House
            v[1] = g_mayorApproval;
            // One moves down as the other moves up, so a countdown that began at 12 leaves the
            // counter at 12 after 12 updates, and both then stand still.
            if (v[2] != 0) {
                v[2]--;
                f.counter++;
            }
            break;
        case 13:
        case 14: // water treatment, desalinization
            f.counter = static_cast<uint8_t>(static_cast<int>(g_waterPercent) + Rand() % 8);
            v[0] = Value(Rand() % 100);
            v[1] = Value(std::min(135 + Rand() % 32, people / 50));
            break;
        case 15: { // arcologies
            if (id == 254)
                launchArcologies++;
            int target = ScaledPopulation(U(v[0]) * 100, std::max(1, arcologies) * 20);
            int taxes = Funding(BUDGET_RES_TAX) + Funding(BUDGET_COMM_TAX) + Funding(BUDGET_IND_TAX);
            // Tax rates adding up to 21 give t = 6, and with counter 5 growth is at most (5 + 6 -
            // 10) * 200 = 200. Above a total of 30 the term turns negative and residents are taken
            // away.
            int t = (60 - taxes) / 6;
            int g = (f.counter + t - 10) * 200;
            int growth = std::min(target, g);
            int residents = U(v[1]) + U(v[1]) / 50 + growth;
            // The largest capacity, 65, allows 65000 residents, which still fits the unsigned
            // 16-bit value.
            residents = std::min(residents, U(v[0]) * 1000);
            v[1] = Value(residents + RandomBits6());
            residentsSum += std::max(0, residents);
            break;
        }
        case 16: // the dome
            if (Host().Language() == "aus") {
                v[0] = Value(Rand() % 1024 + people / 8);
                f.counter = static_cast<uint8_t>(Rand() % 128);
                v[1] = Value(10 + Rand() % 128);
            } else {
                f.counter = static_cast<uint8_t>(Rand() % 256);
                int x = Rand() % 1024 + people / 8;
                v[0] = Value(x);
                v[1] = Value(Rand() % 128 + x / 8);
                v[2] = Value(Rand() % 64 + x / 16);
            }
            break;
        case 17: // buses
            v[0] = Value(Tiles(TILE_BUS_DEPOT) / 4);
            v[1] = Tiles(TILE_BUS_DEPOT);
            v[2] = Value(g_busRiders);
            break;
        case 18: // rail
            v[0] = Value(Tiles(TILE_RAIL_DEPOT) / 4);
            v[2] = Value(g_railRiders);
            break;
        case 19: // subway
            v[0] = Tiles(TILE_SUBWAY_STATION);
            v[2] = Value(g_subwayRiders);
            break;
        case 20: // wind
            v[0] = Tiles(TILE_WIND_POWER);
            v[1] = Value(v[0] * 4);
            break;
        case 21: // hydro
            v[0] = Value(Tiles(TILE_HYDRO_1) + Tiles(TILE_HYDRO_2));
            v[1] = Value(v[0] * 20);
            break;
        case 22: // parks
            // Uses the tile count stored before the recount on the next line. The 65000 limit
            // keeps the result within what U() can read back: 10 tiles and 60000 people give
            // min(4120, 10000) = 4120.
            v[0] = Value(std::min({U(v[1]) * 412, people / 6, 65000}));
            v[1] = Value(Tiles(TILE_PARK) + Tiles(TILE_BIG_PARK));
            v[2] = ScaledPopulation(U(v[1]) / 9, 120);
            break;
        case 23: { // museums
            int college = Funding(BUDGET_COLLEGES);
            v[0] = ScaledPopulation(Tiles(TILE_MUSEUM) * college * 4, 20);
            // The division comes first, so funding counts in whole tens: 95 with 9 tiles gives 9 *
            // 9 = 81.
            v[1] = Value(college / 10 * Tiles(TILE_MUSEUM));
            break;
        }
        case 24: { // libraries
            int school = Funding(BUDGET_SCHOOLS);
            int tiles = Tiles(TILE_LIBRARY);
            v[0] = ScaledPopulation(tiles * school * 4, 18);
            // The stock grows with school funding above 50 and shrinks below it: funding 100 with
            // 4 tiles adds 200. A result outside 1-31999 is dropped and the old stock stays.
            int books = v[1] + (school - 50) * tiles;
            if (books >= 1 && books <= 31999)
                v[1] = Value(books);
            f.counter = static_cast<uint8_t>(std::min<int64_t>(12, static_cast<int64_t>(tiles) * school * 300 / std::max(1, people)));
            break;
        }
        case 25: // marinas
            v[0] = ScaledPopulation(Random(20) + Tiles(TILE_MARINA) * 8, 150);
            break;
        default: break;
        }
    }

    g_arrestTotal = static_cast<uint16_t>(arrests);
    g_arcologyPopulation = static_cast<int32_t>(std::min<int64_t>(residentsSum, INT32_MAX));
    // The counts have been copied into the shared records, so they restart at zero for the next
    // period.
    g_busRiders = g_railRiders = g_subwayRiders = 0;
    // Room means the prisons' v[2] averages below 80; a city without prisons has none.
    g_prisonsHaveRoom = prisons > 0 && prisonSum / prisons < 80 ? 1 : 0;
    if (badSchools)
        PostNewsStory(STORY_BAD_SCHOOLS, 0);
    if (crowdedPrisons)
        PostNewsStory(STORY_CROWDED_PRISONS, 0);

    // Enough launch arcologies and people leave for space.
    if (Tiles(TILE_ARCOLOGY_LAST) / 16 > 300 && g_arcologyPopulation > 6000000) {
        ShowMessageById(MSG_EXODUS);
        // The map is searched instead of the records because label codes fit in one byte, so more
        // than 300 launch arcologies cannot all have a record.
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int c = 0; c < MAP_SIZE; ++c)
                if (g_buildingLayer[r][c] == TILE_ARCOLOGY_LAST)
                    DemolishAt(static_cast<int16_t>(r), static_cast<int16_t>(c), true);
        // Pays 100000 for each launch arcology record counted in the loop above.
        AddToFunds(static_cast<int64_t>(launchArcologies) * 100000);
        ShowMessageById(MSG_LAUNCH_COMPENSATED);
    }
}

void LoadFacilityTexts()
{
    for (int id = TILE_SPECIAL_FIRST; id <= 255; ++id)
        g_facilityNames[id - TILE_SPECIAL_FIRST] = LoadString(id + STR_BUILDING_NAMES);
    int16_t ids[FACILITY_CLASSES][FACILITY_LINES];
    // The variant changes this local copy, so the constant table stays usable for another load. An
    // id still negative afterwards becomes a null template, meaning no line.
    std::memcpy(ids, g_facilityTextIds, sizeof(ids));
    ApplyLanguageVariant(ids, Host().Language());
    for (int c = 0; c < FACILITY_CLASSES; ++c)
        for (int l = 0; l < FACILITY_LINES; ++l)
            g_facilityTexts[c][l] =
                ids[c][l] < 0 ? nullptr : std::make_unique<std::u16string>(LoadString(ids[c][l] + STR_TEXT_LINES));
    g_textsLoaded = true;
}

// The names stay in memory, but with the flag cleared they are no longer used until the next load.
void FreeFacilityTexts()
{
    for (auto& row : g_facilityTexts)
        for (auto& text : row)
            text.reset();
    g_textsLoaded = false;
}

std::u16string FacilityDefaultName(int id)
{
    if (id < TILE_SPECIAL_FIRST || id > 255)
        return std::u16string();
    if (g_textsLoaded)
        return g_facilityNames[id - TILE_SPECIAL_FIRST];
    return LoadString(id + STR_BUILDING_NAMES);
}

// Copies the template and replaces '#' plus one character with a value: "Grade #G" with counter 6
// becomes "Grade C+". A free record falls in class 0, which has no lines, so the result comes back
// with present false.
FacilityInfoLine FormatFacilityInfoLine(int index, int line)
{
    FacilityInfoLine out;
    if (!g_textsLoaded)
        LoadFacilityTexts();
    if (index < 0 || index >= FACILITY_SLOTS || line < 0 || line >= FACILITY_LINES)
        return out;
    const FacilityRecord& f = g_facilityTable[index];
    const std::u16string* tmpl = g_facilityTexts[FacilityClass(f.kind)][line].get();
    if (!tmpl)
        return out;
    out.present = true;
    for (size_t i = 0; i < tmpl->size(); ++i) {
        char16_t ch = (*tmpl)[i];
        if (ch != u'#') {
            out.text += ch;
            continue;
        }
        // A '#' at the very end has no character after it and is dropped.
        if (++i >= tmpl->size())
            break;
        switch ((*tmpl)[i]) {
        case u'0': out.text += Utf8ToUtf16(std::to_string(f.counter)); break;
        case u'1': out.text += Utf8ToUtf16(std::to_string(U(f.value[0]))); break;
        case u'2': out.text += Utf8ToUtf16(std::to_string(U(f.value[1]))); break;
        case u'3': out.text += Utf8ToUtf16(std::to_string(U(f.value[2]))); break;
        case u'G': out.text += kGrades[std::min<int>(f.counter, 12)]; break;
        case u'S': out.text += LoadString(STR_SPORTS + std::clamp<int>(f.value[1], 0, 4)); break;
        case u'T': {
            // value[2] is a label index here, and the clamp keeps it inside g_labelTable.
            int label = std::clamp<int>(f.value[2], 0, LABEL_SLOTS - 1);
            const char16_t* text = g_labelTable[label].text;
            std::u16string name(text, std::find(text, text + LABEL_CHARS - 1, u'\0'));
            // Must be taken before the name is appended, so that it marks the name's first
            // character.
            out.clubStart = static_cast<int>(out.text.size());
            out.clubLength = static_cast<int>(name.size());
            out.text += name;
            break;
        }
        case u'W':
            // A counter of 0 means no yearly update has run for a new stadium, so nothing is
            // printed. A counter of 25 prints "25-15".
            if (f.counter != 0)
                out.text += Utf8ToUtf16(std::to_string(f.counter) + "-" + std::to_string(40 - f.counter));
            break;
        default: break; // any other character after '#' prints nothing
        }
    }
    return out;
}
