#include "SceneModel.h"
