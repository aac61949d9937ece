/*
 * Defines the shared values and registers one callback that empties them together, so none keeps
 * its content when the others are reset.
 */
#include "lib/Global.h"

#include <engine/Runtime.h>

engine::Ref<engine::Component> Global::component;
std::string Global::deviceId;
std::string Global::country;
engine::Ref<engine::Component> Global::scene;

namespace {
// The comma expression drops the result of Register and yields true, giving the registration a
// constant to initialise.
[[maybe_unused]] const bool kResetRegistered = (engine::RunStatics::Register([] {
                                                    Global::component.reset();
                                                    Global::deviceId.clear();
                                                    Global::country.clear();
                                                    Global::scene.reset();
                                                }),
                                                true);
}  // namespace
