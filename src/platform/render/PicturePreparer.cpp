/*
 * Forwards requests to prepare pictures to one registered preparer, not owned here, which must be
 * unregistered with nullptr before it dies.
 */
#include "platform/render/PicturePreparer.h"

namespace quakemor::platform {

namespace {
PicturePreparer* current = nullptr;
}

void PicturePreparer::Use(PicturePreparer* preparer) { current = preparer; }

void PicturePreparer::Prepare(const DisplayObject& shown, const std::vector<std::string>& classNames, double scale)
{
    if (current != nullptr) {
        current->prepare(shown, classNames, scale);
    }
}

} // namespace quakemor::platform
