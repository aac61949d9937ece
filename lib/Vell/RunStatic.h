#pragma once
// The maker's library names the engine's run-wide static (engine/RunStatic.h) in its own
// namespace.
#include <engine/RunStatic.h>

namespace Vell {

using engine::RunStatic;

}  // namespace Vell
