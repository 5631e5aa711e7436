#include "tools/Commands.h"
