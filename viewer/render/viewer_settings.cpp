#include "viewer/render/viewer_settings.h"
