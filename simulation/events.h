#pragma once
// The month's hint, the random disaster and the opinion poll.

#include <cstdint>
#include <string>

// The message bar's hint (empty = none).
extern std::u16string g_statusHint;
// Months a city must have run before random disasters, by difficulty 1-3.
extern const int16_t g_disasterMonthGate[3];

// The opinion poll: problems (0 traffic, 1 pollution, 2 crime, 3 taxes,
// 4 unemployment, 5 education, 6 health) worst first, their counts, and the
// draws out of 100 that named no problem.
constexpr int POLL_PROBLEMS = 7;
extern int16_t g_pollRanking[POLL_PROBLEMS];
extern int16_t g_pollCounts[POLL_PROBLEMS];
extern int16_t g_mayorApproval;

// The hint of the month: -1 none, 0-14 the city's need (string 265 + c),
// or a weather warning (kinds 9-11, strings 281-283) as -2 - kind.
int ChooseStatusHint();
void TakeOpinionPoll();
void UpdateMayorsHouse();
