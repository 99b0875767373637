#pragma once

namespace quakemor {

// The decoration kinds by the type number of their layout record.
enum class DecorationType {
    Stairs = 10,
    ALetter = 11,
    RLetter = 12,
    CLetter = 13,
    DLetter = 14,
    ELetter = 15,
    Tutorial1Part1 = 16,
    Tutorial1Part2 = 17,
    GruntPistol = 18,
    Channel7 = 19,
    Antenna = 20,
    BuildingSite = 21,
    Turret = 22,
    Plinkert = 23,
    Gumbrosia = 24,
    Stairs2 = 25,
    Bomb = 26,
};

} // namespace quakemor
