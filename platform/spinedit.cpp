#include "platform/spinedit.h"
