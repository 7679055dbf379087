#pragma once
// The simulation passes that CEngine::Step calls by phase, and the pieces of
// other areas it needs. Each pass is a plain function over the global world.
// Each is defined in the file of its own area.

#include <cstdint>

// Power grid and water system (power_water.cpp).
void UpdatePowerGrid();
void UpdateWaterSystem();
// City maps (city_maps.cpp).
void UpdateCityMaps();
// Zone development over one sixteenth of the map (zones.cpp).
void ScanZones(int16_t rowOffset, int16_t colOffset);
// Traffic (traffic.cpp).
void DecayTraffic();
// Demand and census (demand.cpp).
void UpdateDemand();
// Economy and demographics (demographics.cpp).
void UpdateDemographics();
// Graph history (graph_history.cpp).
void RecordGraphHistory();
// Budget (budget.cpp).
void CloseBudgetMonth();
// Opens the Budget window (noParent: without a parent window).
void RunBudgetWindow(int noParent);
// Monthly events and the opinion poll (events.cpp).
void PickMonthlyEvents();
// Military base offer (military.cpp).
void OfferMilitaryBase();
// Tool availability and city value (tool_availability.cpp).
void UpdateToolAvailability();
// Sets (set non-zero) or clears a bit of the reward word, TOOL_BUILDINGS'
// availability: 0 Mayor's House, 1 City Hall, 2 statue, 3 the dome,
// 4 arcologies (placement.cpp).
void SetRewardAvailable(int bit, int set);
// Newspaper story queue (news.cpp).
void PostNewsStory(int kind, int parameter);
