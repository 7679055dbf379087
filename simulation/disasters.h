#pragma once
// Disaster kinds: a disaster is requested by writing its kind into
// g_pendingDisaster and its place into g_disasterPos.

enum DisasterKind : int {
    DISASTER_NONE = 0,
    DISASTER_FIRE = 1,
    DISASTER_FLOOD = 2,
    DISASTER_RIOTERS = 3,
    DISASTER_TOXIC_SPILL = 4,
    DISASTER_PLANE_CRASH = 5,
    DISASTER_EARTHQUAKE = 6,
    DISASTER_TORNADO = 7,
    DISASTER_MONSTER = 8,
    DISASTER_MELTDOWN = 9,
    DISASTER_MICROWAVE = 10,
    DISASTER_VOLCANO = 11,
    DISASTER_FIRE_STORM = 12,
    DISASTER_MASS_RIOTS = 13,
    DISASTER_MAJOR_FLOOD = 14,
    DISASTER_TOXIC_AREA = 15,
    DISASTER_HURRICANE = 16,
    DISASTER_HELICOPTER_CRASH = 17,
    DISASTER_AIR_CRASH = 18,
};
