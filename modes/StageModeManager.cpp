#include "modes/StageModeManager.h"
