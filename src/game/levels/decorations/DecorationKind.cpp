/*
 * Holds one row of constants per decoration kind and finds a row by arithmetic on the type number
 * instead of a search. That works only while the rows keep the order and the unbroken run of the
 * enum's numbers. For does no range check, so a number read from a layout record has to pass
 * IsKnown first.
 */
#include "levels/decorations/DecorationKind.h"

#include <array>

namespace quakemor {

namespace {
using Shape = DecorationKind::Shape;
using Type = DecorationType;

// These two bounds size the table as well as limit IsKnown: 26 - 10 + 1 gives 17 rows. A kind
// added past either end must move its bound.
constexpr int FIRST_TYPE = static_cast<int>(Type::Stairs);
constexpr int LAST_TYPE = static_cast<int>(Type::Bomb);

// In type order, so a row is found by its type. The shooters all stand on a 16 px box.
const std::array<DecorationKind, LAST_TYPE - FIRST_TYPE + 1> KINDS{{
    {Type::Stairs, "StairsDecorationSprite", Shape::Box, 32, 2, -16, 0, true},
    {Type::ALetter, "ALetterDecorationSprite", Shape::Box, 11, 11},
    {Type::RLetter, "RLetterDecorationSprite", Shape::Box, 11, 11},
    {Type::CLetter, "CLetterDecorationSprite", Shape::Circle, 16, 16},
    {Type::DLetter, "DLetterDecorationSprite", Shape::Box, 11, 11},
    {Type::ELetter, "ELetterDecorationSprite", Shape::Box, 11, 11},
    {Type::Tutorial1Part1, "Tutorial1Decoration1Sprite", Shape::Box, 16, 20, 0, 0, true},
    {Type::Tutorial1Part2, "Tutorial1Decoration2Sprite", Shape::Box, 16, 20, 0, 0, true},
    {Type::GruntPistol, "GruntPistolEnemySprite", Shape::Box, 8, 8},
    {Type::Channel7, "Channel7DecorationSprite", Shape::Box, 11, 11},
    {Type::Antenna, "AntennaDecorationSprite", Shape::Box, 1, 28, 0, 36},
    {Type::BuildingSite, "BuildingSiteDecorationSprite", Shape::Box, 24, 16},
    {Type::Turret, "TurretEnemySprite", Shape::Box, 8, 8},
    {Type::Plinkert, "PlinkertDecorationSprite", Shape::Box, 35, 8},
    {Type::Gumbrosia, "GumbrosiaDecorationSprite", Shape::Box, 35, 8},
    {Type::Stairs2, "Stairs2DecorationSprite", Shape::Box, 6, 24},
    {Type::Bomb, "BombDecorationSprite", Shape::Box, 8, 8},
}};
} // namespace

// Antenna is 20, so 20 - 10 picks row 10. The reference points into static storage and stays valid
// for the whole run.
const DecorationKind& DecorationKind::For(DecorationType type)
{
    return KINDS[static_cast<std::size_t>(static_cast<int>(type) - FIRST_TYPE)];
}

bool DecorationKind::IsKnown(int type) { return type >= FIRST_TYPE && type <= LAST_TYPE; }

} // namespace quakemor
