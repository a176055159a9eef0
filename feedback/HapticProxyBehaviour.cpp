#include "feedback/HapticProxyBehaviour.h"
