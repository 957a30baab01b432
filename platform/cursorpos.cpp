#include "platform/cursorpos.h"
