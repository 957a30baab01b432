#include "platform/ticktimer.h"
