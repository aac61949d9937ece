#include "modes/DM_ModeManager.h"
