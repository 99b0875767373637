/*
 * Passes enter, update and exit straight to the matching Game methods and keeps no state.
 */
#include "states/GameEntryState.h"

#include "Game.h"

namespace quakemor {

void GameEntryState::enterState(Game& game) { game.enterGameEntryState(); }

void GameEntryState::updateState(Game& game) { game.updateGameEntryState(); }

void GameEntryState::exitState(Game& game) { game.exitGameEntryState(); }

} // namespace quakemor
