/*
 * Keeps the names already reported in one set and traces a name only when its insertion is new.
 * The "effect " and "track " prefixes keep the kinds apart, so a name can be reported once as
 * each.
 */
#include "platform/audio/UnknownAssetLog.h"

#include "platform/core/Trace.h"

namespace quakemor::platform {

UnknownAssetLog::UnknownAssetLog(std::string effectsFile, std::string musicFolder)
    : effectsFile_(std::move(effectsFile)), musicFolder_(std::move(musicFolder))
{
}

void UnknownAssetLog::effect(const std::string& name)
{
    if (reported_.insert("effect " + name).second) {
        Trace("sound: no effect is called " + name + " in " + effectsFile_);
    }
}

void UnknownAssetLog::track(const std::string& name)
{
    if (reported_.insert("track " + name).second) {
        Trace("sound: no track is called " + name + " in " + musicFolder_);
    }
}

} // namespace quakemor::platform
