/*
 * Keeps the process-wide game service in a function-local static, built on first use, which Get
 * dereferences and Set replaces.
 */
#include "platform/services/GameServices.h"

#include "platform/services/LocalGameService.h"

namespace quakemor::platform {

namespace {
std::unique_ptr<GameService>& current()
{
    static std::unique_ptr<GameService> service = std::make_unique<LocalGameService>();
    return service;
}
} // namespace

GameService& GameServices::Get() { return *current(); }

void GameServices::Set(std::unique_ptr<GameService> service)
{
    // Assigning destroys the previous service, ending references from earlier Get calls.
    current() = service ? std::move(service) : std::make_unique<LocalGameService>();
}

} // namespace quakemor::platform
