#include "platform/messagedlgdefbutton.h"
