#include "platform/tsavedialog.h"
