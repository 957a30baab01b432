#include "platform/radiogroup.h"
