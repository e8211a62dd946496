/*
 * Keeps the current presenter in one file-local pointer, null until something registers itself.
 */
#include "engine/services/AdvertPresenter.h"

namespace engine {

namespace {
AdvertPresenter* current = nullptr;
}

AdvertPresenter* AdvertPresenter::Current() { return current; }
void AdvertPresenter::SetCurrent(AdvertPresenter* presenter) { current = presenter; }

} // namespace engine
