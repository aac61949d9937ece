// Scene builders live beside this file, one per scene name; see Registry.h.
#include "scenes/Registry.h"
